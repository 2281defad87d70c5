#include "parents/KioskSettingsScene.h"

#include <iterator>
#include <string>

#include "app/SceneKit.h"
#include "app/Screens.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;
using SettingsRows::unit;

constexpr const char* kBackground = "0_moreSection/bgs/bg_settings.png";
constexpr float kTitleTop = 0.92f;
// Two rows 72 apart around the centre; x offsets from the centre: the titles'
// left edge, the switch or the choice (as on the settings page).
constexpr float kRowStep = 72;
constexpr float kTitleX = -345, kValueX = 190, kNextX = 280;
// The choice's button, where the settings page has its plus buttons.
constexpr const char* kNextPicture = "0_moreSection/settings/bn_plus.png";
constexpr float kBackFadeSeconds = 0.5f;

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

std::string idleText(int minutes) {
    return minutes == 0 ? "Off" : std::to_string(minutes) + " min";
}

}  // namespace

engine::Ptr<engine::Scene> KioskSettingsScene::createScene() {
    auto layer = std::make_shared<KioskSettingsScene>();
    if (!layer->init()) return nullptr;
    return engine::Scene::createWith(layer);
}

bool KioskSettingsScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    engine::Sprite* bg = ParentsPage::addBackground(*this, kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);

    auto m = engine::Menu::create();
    m->setName("kiosk_menu");
    m->setPosition(0, 0);
    menu_ = add(std::move(m), SettingsRows::kContentZ);
    closeButton_ = ParentsPage::addCloseButton(*menu_, [this] { bn_close_tapped(); });

    const float top = H / 2 + unit(kRowStep) / 2, bottom = H / 2 - unit(kRowStep) / 2;
    const float titleX = W / 2 + unit(kTitleX), valueX = W / 2 + unit(kValueX);
    SettingsRows::addLabel(*this, "Hide the pointer", "hidepointer_label", titleX, top, 1);
    hidePointer_ = SettingsRows::addButton(*menu_, SettingsRows::kOffPicture, "hidepointer", valueX,
                                           top, 1, [this] { bn_hidePointer_tapped(); });
    SettingsRows::addLabel(*this, "Back to the menu when idle", "idle_label", titleX, bottom, 1);
    SettingsRows::addButton(*menu_, kNextPicture, "idle", W / 2 + unit(kNextX), bottom, 1,
                            [this] { bn_idle_tapped(); });
    idleValue_ = SettingsRows::addValue(*this, "Off", "idle_value", valueX, bottom, 1);

    if (settings().isFixed(Key::HidePointer))
        SettingsRows::greyFixedRow(*this, *menu_, "hidepointer", titleX, top, 1);
    if (settings().isFixed(Key::IdleReturn))
        SettingsRows::greyFixedRow(*this, *menu_, "idle", titleX, bottom, 1);
    fn_showValues();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void KioskSettingsScene::fn_showValues() {
    const engine::Settings& s = settings();
    hidePointer_->setNormalImage(s.hidePointer ? SettingsRows::kOnPicture
                                               : SettingsRows::kOffPicture);
    idleValue_->setString(idleText(s.idleReturnMinutes));
}

// --- handlers ------------------------------------------------------------------

void KioskSettingsScene::bn_hidePointer_tapped() {
    SettingsRows::change(Key::HidePointer, settings().hidePointer ? 0 : 1);
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showValues();
}

void KioskSettingsScene::bn_idle_tapped() {
    const auto& choices = engine::Settings::kIdleChoices;
    const int now = settings().idleReturnMinutes;
    int next = choices[0];
    for (std::size_t i = 0; i + 1 < std::size(choices); ++i)
        if (choices[i] == now) next = choices[i + 1];
    SettingsRows::change(Key::IdleReturn, next);
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showValues();
}

void KioskSettingsScene::bn_close_tapped() {
    closeButton_->setVisible(false);
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(Screens::settings(), kBackFadeSeconds, engine::Color3B::white());
}

}  // namespace gloomberry
