/*
 * Puts two tables of setting rows on the grown-ups' panel and hands them to RowTable, which builds
 * them into the same menu as the close button. The close button and the back key share one
 * handler, so both leave in the same way.
 */
#include "parents/KioskSettingsScene.h"

#include "engine/Settings.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;
using SettingsRows::kTitleTop;
constexpr auto N_ = &Language::N_;

// Each row ties a settings key to its title and node name; a further switch is a further row here.
constexpr SettingsRows::SwitchRow kSwitchTable[] = {
    {Key::HidePointer, N_("Hide the pointer"), "hidepointer"},
};
constexpr ChoiceRow kChoiceTable[] = {
    {Key::IdleReturn, N_("Back to the menu when idle"), "idle", engine::Settings::kIdleChoices,
     &SettingsRows::minutesText},
};

constexpr float kBackFadeSeconds = 0.5f;

}  // namespace

engine::Ptr<engine::Scene> KioskSettingsScene::createScene() {
    return engine::Scene::createFor<KioskSettingsScene>();
}

bool KioskSettingsScene::init() {
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);

    auto m = engine::Menu::create();
    m->setName("kiosk_menu");
    m->setPosition(0, 0);
    engine::Menu* menu = add(std::move(m), SettingsRows::kContentZ);
    // Kept in a member because bn_close_tapped passes it on to backToSettings.
    closeButton_ = ParentsPage::addCloseButton(*menu, [this] { bn_close_tapped(); });
    table_.build(*this, *menu, bg->getBoundingBox(), kSwitchTable, kChoiceTable);
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void KioskSettingsScene::bn_close_tapped() {
    SettingsRows::backToSettings(*closeButton_, kBackFadeSeconds);
}

}  // namespace gloomberry
