#include "parents/PlaySettingsScene.h"

#include <iterator>
#include <string>

#include "engine/Director.h"
#include "engine/Settings.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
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

// The scanning pace's row: its title and each of Settings::kScanPaceChoices as shown.
constexpr const char* kPaceTitle = N_("Scanning pace");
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
constexpr float kNextX = 280;  // the pace's button, where the settings page has its plus buttons

std::string paceText(int ms) {
    for (const PaceText& t : kPaceTexts)
        if (t.ms == ms) return Language::tr(t.text);
    return std::to_string(ms);
}

// Where the settings page's title ends, in shares of the background's height.
constexpr float kTitleTop = 0.92f;
// The rows as on the settings page: 72 pixels apart, the titles and the
// switches at these offsets from the centre.
constexpr float kRowStep = 72;
constexpr float kTitleX = -345, kSwitchX = 190;
// The widest title, ending before the switches (a longer one is drawn smaller).
constexpr float kTitleWidth = 440;
constexpr float kPageFade = 1.0f;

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

    auto m = engine::Menu::create();
    m->setName("play_settings_menu");
    m->setPosition(0, 0);
    engine::Menu* menu = add(std::move(m), SettingsRows::kContentZ);
    closeButton_ = ParentsPage::addCloseButton(*menu, [this] { bn_close_tapped(); });

    const float x = visible.width / 2;
    for (int r = 0; r < kSwitchRows; ++r) {
        const SwitchRow& s = kSwitchTable[r];
        const float y = visible.height / 2 - static_cast<float>(r) * SettingsRows::unit(kRowStep);
        SettingsRows::addLabel(*this, Language::tr(s.title), std::string(s.name) + "_label",
                               x + SettingsRows::unit(kTitleX), y, 1,
                               SettingsRows::unit(kTitleWidth));
        switches_[static_cast<size_t>(r)] =
            SettingsRows::addSwitch(*menu, s.name, {x + SettingsRows::unit(kSwitchX), y}, 1,
                                    [this, r] { bn_switch_tapped(r); });
    }
    const float paceY =
        visible.height / 2 - static_cast<float>(kSwitchRows) * SettingsRows::unit(kRowStep);
    SettingsRows::addLabel(*this, Language::tr(kPaceTitle), "pace_label",
                           x + SettingsRows::unit(kTitleX), paceY, 1,
                           SettingsRows::unit(kTitleWidth));
    SettingsRows::addButton(*menu, SettingsRows::kPlusPicture, "pace",
                            {x + SettingsRows::unit(kNextX), paceY}, SettingsRows::kButtonScale,
                            [this] { bn_pace_tapped(); });
    paceValue_ = SettingsRows::addValue(*this, paceText(0), "pace_value",
                                        x + SettingsRows::unit(kSwitchX), paceY, 1);
    fn_showValues();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void PlaySettingsScene::fn_showValues() {
    const engine::Settings& s = engine::Director::getInstance()->settings();
    for (int r = 0; r < kSwitchRows; ++r)
        SettingsRows::showSwitch(*switches_[static_cast<size_t>(r)],
                                 s.get(kSwitchTable[r].key) != 0);
    paceValue_->setString(paceText(s.scanPaceMs));
}

void PlaySettingsScene::bn_pace_tapped() {
    const auto& choices = engine::Settings::kScanPaceChoices;
    const int now = engine::Director::getInstance()->settings().scanPaceMs;
    int next = choices[0];
    for (std::size_t i = 0; i + 1 < std::size(choices); ++i)
        if (choices[i] == now) next = choices[i + 1];
    SettingsRows::change(Key::ScanPace, next);
    fn_showValues();
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void PlaySettingsScene::bn_switch_tapped(int row) {
    const Key key = kSwitchTable[row].key;
    SettingsRows::change(key, engine::Director::getInstance()->settings().get(key) ? 0 : 1);
    fn_showValues();
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void PlaySettingsScene::bn_close_tapped() {
    if (leaving_) return;
    leaving_ = true;
    closeButton_->setVisible(false);
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(Screens::settings(), kPageFade, engine::Color3B::white());
}

}  // namespace gloomberry
