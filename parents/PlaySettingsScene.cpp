/*
 * Assembles the page from two constant tables, one of switches and one of choices, which init
 * hands to table_ to build into the page's menu. A new setting of either kind starts as a row in
 * its table. Closing by button or by key runs the same handler.
 */
#include "parents/PlaySettingsScene.h"

#include <iterator>
#include <string>

#include "engine/Settings.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;
constexpr auto N_ = &Language::N_;

using SettingsRows::kTitleTop;
using SettingsRows::SwitchRow;
constexpr SwitchRow kSwitchTable[] = {
    {Key::Calm, N_("Calm mode"), "calm"},
    {Key::Scanning, N_("Switch scanning"), "scanning"},
    // TRANSLATORS: a grown-ups' switch: while a question or praise is spoken, its words are shown.
    {Key::ShowWords, N_("Show the words"), "words"},
};

// The scanning pace as shown, for each of Settings::kScanPaceChoices.
constexpr SettingsRows::ValueText kPaceTexts[] = {
    {1000, N_("1 s")},
    {1500, N_("1.5 s")},
    {2500, N_("2.5 s")},
};
// Compares only the counts. If a pace among the choices changes, its entry in kPaceTexts must be
// changed by hand, or that pace has no text.
static_assert(std::size(kPaceTexts) == std::size(engine::Settings::kScanPaceChoices));

std::string paceText(int ms) {
    return SettingsRows::valueText(kPaceTexts, ms);
}

// Below the switches: the choices, each plus button moving to the next.
constexpr ChoiceRow kChoiceTable[] = {
    {Key::ScanPace, N_("Scanning pace"), "pace", engine::Settings::kScanPaceChoices, &paceText},
    {Key::PlayTime, N_("Play time"), "playtime", engine::Settings::kPlayTimeChoices,
     &SettingsRows::minutesText},
};

constexpr float kPageFade = 1.0f;

}  // namespace

engine::Ptr<engine::Scene> PlaySettingsScene::createScene() {
    return engine::Scene::createFor<PlaySettingsScene>();
}

bool PlaySettingsScene::init() {
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    // Must come before the bounding box is passed to table_.build, since it may move the
    // background.
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);

    auto m = engine::Menu::create();
    m->setName("play_settings_menu");
    m->setPosition(0, 0);
    engine::Menu* menu = add(std::move(m), SettingsRows::kContentZ);
    // Stored for bn_close_tapped, which dereferences it, so that handler can run only after this
    // line.
    closeButton_ = ParentsPage::addCloseButton(*menu, [this] { bn_close_tapped(); });
    table_.build(*this, *menu, bg->getBoundingBox(), kSwitchTable, kChoiceTable);
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void PlaySettingsScene::bn_close_tapped() {
    SettingsRows::backToSettings(*closeButton_, kPageFade);
}

}  // namespace gloomberry
