#include "parents/KioskSettingsScene.h"

#include <string>

#include "engine/Director.h"
#include "engine/Settings.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;
constexpr auto N_ = &Language::N_;
using SettingsRows::unit;

constexpr const char* kHidePointerTitle = N_("Hide the pointer");
constexpr const char* kIdleTitle = N_("Back to the menu when idle");

constexpr float kTitleTop = 0.92f;
// Two rows 72 apart around the centre; x offsets from the centre: the titles'
// left edge, the switch or the choice (as on the settings page).
constexpr float kRowStep = 72;
constexpr float kTitleX = -345, kValueX = 190, kNextX = 280;
// The widest title, ending before the switch (a longer translation is drawn smaller).
constexpr float kTitleWidth = 440;
// The choice's button, where the settings page has its plus buttons.
constexpr const char* kNextPicture = "0_moreSection/settings/bn_plus.png";
constexpr float kBackFadeSeconds = 0.5f;

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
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
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);

    auto m = engine::Menu::create();
    m->setName("kiosk_menu");
    m->setPosition(0, 0);
    menu_ = add(std::move(m), SettingsRows::kContentZ);
    closeButton_ = ParentsPage::addCloseButton(*menu_, [this] { bn_close_tapped(); });

    const float top = H / 2 + unit(kRowStep) / 2, bottom = H / 2 - unit(kRowStep) / 2;
    const float titleX = W / 2 + unit(kTitleX), valueX = W / 2 + unit(kValueX);
    const float titleWidth = unit(kTitleWidth);
    SettingsRows::addLabel(*this, Language::tr(kHidePointerTitle), "hidepointer_label", titleX, top,
                           1, titleWidth);
    hidePointer_ =
        SettingsRows::addButton(*menu_, SettingsRows::kOffPicture, "hidepointer", {valueX, top},
                                SettingsRows::kButtonScale, [this] { bn_hidePointer_tapped(); });
    SettingsRows::addLabel(*this, Language::tr(kIdleTitle), "idle_label", titleX, bottom, 1,
                           titleWidth);
    SettingsRows::addButton(*menu_, kNextPicture, "idle", {W / 2 + unit(kNextX), bottom},
                            SettingsRows::kButtonScale, [this] { bn_idle_tapped(); });
    idleValue_ = SettingsRows::addValue(*this, SettingsRows::minutesText(0), "idle_value", valueX,
                                        bottom, 1);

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
    SettingsRows::showSwitch(*hidePointer_, s.hidePointer);
    idleValue_->setString(SettingsRows::minutesText(s.idleReturnMinutes));
}

// --- handlers ------------------------------------------------------------------

void KioskSettingsScene::bn_hidePointer_tapped() {
    SettingsRows::change(Key::HidePointer, settings().hidePointer ? 0 : 1);
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showValues();
}

void KioskSettingsScene::bn_idle_tapped() {
    SettingsRows::change(Key::IdleReturn, SettingsRows::nextChoice(Key::IdleReturn));
    SceneKit::playEffect(SceneKit::kButtonSound);
    fn_showValues();
}

void KioskSettingsScene::bn_close_tapped() {
    SettingsRows::backToSettings(*closeButton_, kBackFadeSeconds);
}

}  // namespace gloomberry
