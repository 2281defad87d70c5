#include "parents/SettingsScene.h"

#include <algorithm>
#include <string>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Store.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;
constexpr auto N_ = &Language::N_;
using SettingsRows::unit;

struct VolumeRow {
    Key key;
    const char* title;
    const char* name;  // node names: NAME_minus, NAME_plus, NAME_value, NAME_label
    // What a change lets the grown-up hear at the new level, and how it is
    // played (none: the music plays).
    void (*play)(const char* file);
    const char* sample;
};
constexpr VolumeRow kVolumeTable[SettingsScene::kVolumeRows] = {
    {Key::MusicVolume, N_("Music volume"), "music", nullptr, nullptr},
    {Key::EffectsVolume, N_("Effects volume"), "effects", &SceneKit::playEffect,
     SceneKit::kButtonSound},
    {Key::VoiceVolume, N_("Voice volume"), "voice", &SceneKit::playVoice, "audio/qn_7_2.mp3"},
};

using SettingsRows::kPlusX;
using SettingsRows::kTitleBottom;
using SettingsRows::kTitleTop;
using SettingsRows::kTitleX;
using SettingsRows::kValueX;
using SettingsRows::SwitchRow;
constexpr SwitchRow kSwitchTable[SettingsScene::kSwitchRows] = {
    {Key::Mute, N_("Mute all sound"), "mute"},
    {Key::FullScreen, N_("Start in full screen"), "fullscreen"},
    {Key::Kiosk, N_("Kiosk mode"), "kiosk"},
    {Key::QuietWhenHidden, N_("Quiet when hidden"), "quiet"},
};

// The one line under the rows when the store has trouble (none: no line).
const char* troubleText(engine::Store::Trouble trouble) {
    switch (trouble) {
        case engine::Store::Trouble::NotWritten:
            return N_("Settings cannot be saved here: they last until the game closes.");
        case engine::Store::Trouble::Damaged:
            return N_("The saved settings were damaged and have been reset.");
        case engine::Store::Trouble::None:
            break;
    }
    return nullptr;
}

// A switch the host cannot honour is not offered (full screen in a browser without it).
bool offered(const SwitchRow& row) {
    return row.key != Key::FullScreen || engine::Director::getInstance()->canGoFullScreen();
}

constexpr float kTroubleTextSize = 20;
constexpr engine::Color3B kTroubleColour{170, 40, 40};
constexpr float kTroubleMargin = 24;  // at each side of the screen

// The button to the language page, at the bottom centre.
constexpr const char* kLanguagePicture = "0_moreSection/settings/bn_plus.png";
constexpr const char* kLanguageTitle = N_("Language");
constexpr float kLanguageGap = 14;  // between the button and its title

// The gear to the station's settings, at the bottom right.
constexpr const char* kKioskPicture = "0_moreSection/buttons/bn_settings.png";
// The button (bottom left) to the page of the settings that let every child play.
constexpr const char* kPlaySettingsPicture = "0_moreSection/buttons/bn_more.png";
// The button (top left) to the page of what was played and which games the picker shows.
constexpr const char* kProgressPicture = "0_moreSection/buttons/bn_progress.png";

// Rows 72 apart around the centre, the volumes on top, in the rows' columns
// (SettingsRows), the minus button before the value, so that the plus
// buttons end left of the close button in the top-right corner at every
// frame. Where the band between the title and the bottom edge (less a margin
// at each) is shorter than seven rows, the rows, their buttons and their text
// shrink together to fill it.
constexpr float kMinusX = 100;
// The widest title, ending before the minus buttons (a longer one is drawn smaller).
constexpr float kTitleWidth = 400;
constexpr float kPageFade = 1.0f;

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

}  // namespace

engine::Ptr<engine::Scene> SettingsScene::createScene() {
    return engine::Scene::createFor<SettingsScene>();
}

bool SettingsScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    engine::Sprite* bg = ParentsPage::addBackground(*this, SettingsRows::kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);
    rows_ = kVolumeRows;
    for (const SwitchRow& row : kSwitchTable) rows_ += offered(row) ? 1 : 0;
    // The store's line, when there is one, takes the place of one more row; the language
    // button is the last row.
    slots_ = rows_ + (troubleText(engine::Director::getInstance()->store().trouble()) ? 1 : 0) + 1;
    fitRows(bg->getBoundingBox());
    buildMenu();
    fn_showValues();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void SettingsScene::fitRows(const engine::Rect& background) {
    band_ = SettingsRows::fitRows(background, kTitleBottom, slots_);
}

float SettingsScene::rowY(int row) const {
    return band_.y(row);
}

void SettingsScene::buildMenu() {
    auto m = engine::Menu::create();
    m->setName("settings_menu");
    m->setPosition(0, 0);
    menu_ = add(std::move(m), SettingsRows::kContentZ);

    closeButton_ = ParentsPage::addCloseButton(*menu_, [this] { bn_close_tapped(); });
    // The station's settings (pointer, idle time) on a page of their own, at the bottom right.
    kioskButton_ =
        SettingsRows::addButton(*menu_, kKioskPicture, "kiosk_settings", {0, 0},
                                SettingsRows::kButtonScale, [this] { bn_kioskSettings_tapped(); });

    for (int r = 0; r < kVolumeRows; ++r) buildVolumeRow(r);
    int at = kVolumeRows;
    for (int r = 0; r < kSwitchRows; ++r)
        if (offered(kSwitchTable[r])) buildSwitchRow(r, at++);
    for (int r = 0; r < kVolumeRows; ++r)
        if (settings().isFixed(kVolumeTable[r].key)) greyFixedRow(kVolumeTable[r].name, rowY(r));
    at = kVolumeRows;
    for (int r = 0; r < kSwitchRows; ++r) {
        if (!offered(kSwitchTable[r])) continue;
        if (settings().isFixed(kSwitchTable[r].key)) greyFixedRow(kSwitchTable[r].name, rowY(at));
        ++at;
    }
    buildTroubleLine();
    buildLanguageButton();
    buildPlaySettingsButton();
    buildProgressButton();
}

// Mirrors the close button in the top-left corner.
void SettingsScene::buildProgressButton() {
    auto item = engine::MenuItemImage::create(kProgressPicture, kProgressPicture,
                                              [this](engine::Node*) { bn_progress_tapped(); });
    item->setName("progress");
    const engine::Size b = item->getBoundingBox().size;
    item->setPosition(b.width, H - b.height);
    progressButton_ = menu_->addItem(std::move(item));
}

// Mirrors the close button in the bottom-left corner; the station's gear mirrors it.
void SettingsScene::buildPlaySettingsButton() {
    auto more = engine::MenuItemImage::create(kPlaySettingsPicture, kPlaySettingsPicture,
                                              [this](engine::Node*) { bn_playSettings_tapped(); });
    more->setName("play_settings");
    const engine::Size b = more->getBoundingBox().size;
    more->setPosition(b.width, b.height);
    playSettingsButton_ = menu_->addItem(std::move(more));
    // The station's gear mirrors it at the bottom right, clear of the screen's edges.
    kioskButton_->setPosition(W - b.width, b.height);
}

void SettingsScene::greyFixedRow(const std::string& name, float y) {
    SettingsRows::greyFixedRow(*this, *menu_, name, W / 2 + unit(kTitleX), y, band_.share);
}

void SettingsScene::buildTroubleLine() {
    const char* text = troubleText(engine::Director::getInstance()->store().trouble());
    if (!text) return;
    engine::Label* label =
        SettingsRows::addValue(*this, Language::tr(text), "store_trouble", W / 2, rowY(rows_),
                               band_.share * kTroubleTextSize / SettingsRows::kTextSize);
    label->setColor(kTroubleColour);
    // A long translation on a narrow screen is drawn smaller rather than cut by the edges.
    const float room = W - 2 * unit(kTroubleMargin);
    if (label->getContentSize().width * label->getScaleX() > room)
        label->setScale(room / label->getContentSize().width);
}

// The last row, centred: the way to the language page, its title to its right.
void SettingsScene::buildLanguageButton() {
    const float scale = SettingsRows::kButtonScale * band_.share;
    auto* button = SettingsRows::addButton(*menu_, kLanguagePicture, "language", {0, 0}, scale,
                                           [this] { bn_language_tapped(); });
    const engine::Size b = button->getBoundingBox().size;
    engine::Label* title = SettingsRows::addLabel(*this, Language::tr(kLanguageTitle),
                                                  "language_label", 0, 0, band_.share);
    const float width = b.width + unit(kLanguageGap) + title->getContentSize().width;
    const float left = W / 2 - width / 2, y = rowY(slots_ - 1);
    button->setPosition(left + b.width / 2, y);
    title->setPosition(left + b.width + unit(kLanguageGap) + title->getContentSize().width / 2, y);
    languageButton_ = button;
}

engine::Label* SettingsScene::addLabel(const char* text, const char* name, float x, float y) {
    return SettingsRows::addLabel(*this, Language::tr(text), name, x, y, band_.share,
                                  unit(kTitleWidth) * band_.share);
}

void SettingsScene::buildVolumeRow(int row) {
    const VolumeRow& v = kVolumeTable[row];
    const float y = rowY(row);
    const std::string name = v.name;
    addLabel(v.title, (name + "_label").c_str(), W / 2 + unit(kTitleX), y);
    auto button = [&](const char* picture, const std::string& id, float x, int step) {
        SettingsRows::addButton(*menu_, picture, id, {W / 2 + unit(x), y},
                                SettingsRows::kButtonScale * band_.share,
                                [this, row, step] { bn_volume_tapped(row, step); });
    };
    button(SettingsRows::kMinusPicture, name + "_minus", kMinusX, -kVolumeStep);
    button(SettingsRows::kPlusPicture, name + "_plus", kPlusX, kVolumeStep);
    volumeValues_[row] = SettingsRows::addValue(*this, "100%", name + "_value",
                                                W / 2 + unit(kValueX), y, band_.share);
}

void SettingsScene::buildSwitchRow(int row, int at) {
    const SwitchRow& s = kSwitchTable[row];
    const float y = rowY(at);
    addLabel(s.title, (std::string(s.name) + "_label").c_str(), W / 2 + unit(kTitleX), y);
    switches_[row] = SettingsRows::addSwitch(*menu_, s.name, {W / 2 + unit(kValueX), y},
                                             band_.share, [this, row] { bn_switch_tapped(row); });
}

void SettingsScene::fn_showValues() {
    const engine::Settings& s = settings();
    for (int r = 0; r < kVolumeRows; ++r)
        volumeValues_[r]->setString(std::to_string(s.get(kVolumeTable[r].key)) + "%");
    for (int r = 0; r < kSwitchRows; ++r)
        if (switches_[r]) SettingsRows::showSwitch(*switches_[r], s.get(kSwitchTable[r].key) != 0);
}

// --- handlers ------------------------------------------------------------------

void SettingsScene::bn_volume_tapped(int row, int step) {
    const VolumeRow& v = kVolumeTable[row];
    change(v.key, settings().get(v.key) + step);
    // Played after the change has reached the sound, so the sample is heard at the new level: a
    // plus tap on effects at 80 asks for 90 and then plays the button sound. The music row has no
    // sample.
    if (v.play) v.play(v.sample);
}

void SettingsScene::bn_switch_tapped(int row) {
    const Key key = kSwitchTable[row].key;
    // The new value is applied before the button sound is requested, so the sound already falls
    // under the new mute state.
    change(key, settings().get(key) ? 0 : 1);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

void SettingsScene::change(engine::Settings::Key key, int value) {
    SettingsRows::change(key, value);
    fn_showValues();
}

void SettingsScene::bn_kioskSettings_tapped() {
    kioskButton_->setVisible(false);
    ParentsPage::fadeToPage(&Screens::kioskSettings, kPageFade);
}

void SettingsScene::bn_playSettings_tapped() {
    playSettingsButton_->setEnabled(false);
    ParentsPage::fadeToPage(&Screens::playSettings, kPageFade);
}

void SettingsScene::bn_progress_tapped() {
    progressButton_->setEnabled(false);
    ParentsPage::fadeToPage(&Screens::progress, kPageFade);
}

void SettingsScene::bn_close_tapped() {
    // Only the close button is hidden; the rows stay visible during the fade. The back key arrives
    // here too, through the listener added in init.
    ParentsPage::closeToMainMenuHiding({closeButton_});
}

void SettingsScene::bn_language_tapped() {
    menu_->setEnabled(false);
    ParentsPage::fadeToPage(&Screens::languages, kPageFade);
}

}  // namespace gloomberry
