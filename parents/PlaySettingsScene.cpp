#include "parents/PlaySettingsScene.h"

#include <iterator>
#include <span>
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

using SettingsRows::SwitchRow;
constexpr SwitchRow kSwitchTable[PlaySettingsScene::kSwitchRows] = {
    {Key::Calm, N_("Calm mode"), "calm"},
    {Key::Scanning, N_("Switch scanning"), "scanning"},
    // TRANSLATORS: a grown-ups' switch: while a question or praise is spoken, its words are shown.
    {Key::ShowWords, N_("Show the words"), "words"},
};

// The scanning pace as shown, for each of Settings::kScanPaceChoices.
struct PaceText {
    int ms;
    const char* text;
};
constexpr PaceText kPaceTexts[] = {
    {1000, N_("1 s")},
    {1500, N_("1.5 s")},
    {2500, N_("2.5 s")},
};
static_assert(std::size(kPaceTexts) == std::size(engine::Settings::kScanPaceChoices));

std::string paceText(int ms) {
    for (const PaceText& t : kPaceTexts)
        if (t.ms == ms) return Language::tr(t.text);
    return std::to_string(ms);
}

// The rows below the switches whose plus button moves to the next of their
// choices (after the last: the first again); the value is shown as NAME_value.
struct ChoiceRow {
    Key key;
    const char* title;
    const char* name;
    std::span<const int> choices;
    std::string (*text)(int value);
};
constexpr ChoiceRow kChoiceTable[PlaySettingsScene::kChoiceRows] = {
    {Key::ScanPace, N_("Scanning pace"), "pace", engine::Settings::kScanPaceChoices, &paceText},
    {Key::PlayTime, N_("Play time"), "playtime", engine::Settings::kPlayTimeChoices,
     &SettingsRows::minutesText},
};

// Where the settings page's title lies, in shares of the background's height.
constexpr float kTitleTop = 0.92f, kTitleBottom = 0.865f;
// The rows as on the settings page (SettingsRows::fitRows), the titles, the
// switches and the choices' plus buttons at these offsets from the centre.
constexpr float kTitleX = -345, kSwitchX = 190, kNextX = 280;
// The widest title, ending before the switches (a longer one is drawn smaller).
constexpr float kTitleWidth = 440;
constexpr float kPageFade = 1.0f;

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

}  // namespace

engine::Ptr<engine::Scene> PlaySettingsScene::createScene() {
    auto layer = std::make_shared<PlaySettingsScene>();
    if (!layer->init()) return nullptr;
    return engine::Scene::createWith(layer);
}

bool PlaySettingsScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);
    const SettingsRows::RowBand band =
        SettingsRows::fitRows(bg->getBoundingBox(), kTitleBottom, kSwitchRows + kChoiceRows);

    auto m = engine::Menu::create();
    m->setName("play_settings_menu");
    m->setPosition(0, 0);
    engine::Menu* menu = add(std::move(m), SettingsRows::kContentZ);
    closeButton_ = ParentsPage::addCloseButton(*menu, [this] { bn_close_tapped(); });

    const float x = visible.width / 2, share = band.share;
    const float titleX = x + SettingsRows::unit(kTitleX), valueX = x + SettingsRows::unit(kSwitchX);
    auto addTitle = [&](const char* title, const char* name, float y) {
        SettingsRows::addLabel(*this, Language::tr(title), std::string(name) + "_label", titleX, y,
                               share, SettingsRows::unit(kTitleWidth) * share);
    };
    for (int r = 0; r < kSwitchRows; ++r) {
        const SwitchRow& s = kSwitchTable[r];
        const float y = band.y(r);
        addTitle(s.title, s.name, y);
        switches_[static_cast<size_t>(r)] = SettingsRows::addSwitch(
            *menu, s.name, {valueX, y}, share, [this, r] { bn_switch_tapped(r); });
        if (settings().isFixed(s.key))
            SettingsRows::greyFixedRow(*this, *menu, s.name, titleX, y, share);
    }
    for (int c = 0; c < kChoiceRows; ++c) {
        const ChoiceRow& row = kChoiceTable[c];
        const float y = band.y(kSwitchRows + c);
        addTitle(row.title, row.name, y);
        SettingsRows::addButton(
            *menu, SettingsRows::kPlusPicture, row.name, {x + SettingsRows::unit(kNextX), y},
            SettingsRows::kButtonScale * share, [this, c] { bn_choice_tapped(c); });
        choiceValues_[static_cast<size_t>(c)] = SettingsRows::addValue(
            *this, row.text(row.choices[0]), std::string(row.name) + "_value", valueX, y, share);
        if (settings().isFixed(row.key))
            SettingsRows::greyFixedRow(*this, *menu, row.name, titleX, y, share);
    }
    fn_showValues();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void PlaySettingsScene::fn_showValues() {
    const engine::Settings& s = settings();
    for (int r = 0; r < kSwitchRows; ++r)
        SettingsRows::showSwitch(*switches_[static_cast<size_t>(r)],
                                 s.get(kSwitchTable[r].key) != 0);
    for (int c = 0; c < kChoiceRows; ++c) {
        const ChoiceRow& row = kChoiceTable[c];
        choiceValues_[static_cast<size_t>(c)]->setString(row.text(s.get(row.key)));
    }
}

void PlaySettingsScene::bn_switch_tapped(int row) {
    const Key key = kSwitchTable[row].key;
    SettingsRows::change(key, settings().get(key) ? 0 : 1);
    fn_showValues();
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void PlaySettingsScene::bn_choice_tapped(int row) {
    const Key key = kChoiceTable[row].key;
    SettingsRows::change(key,
                         SettingsRows::nextChoice(kChoiceTable[row].choices, settings().get(key)));
    fn_showValues();
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void PlaySettingsScene::bn_close_tapped() {
    SettingsRows::backToSettings(*closeButton_, kPageFade);
}

}  // namespace gloomberry
