#include "parents/SettingsScene.h"

#include <algorithm>
#include <string>

#include "app/SceneKit.h"
#include "app/Screens.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "parents/ParentsPage.h"
#include "parents/SettingsRows.h"

namespace gloomberry {
namespace {

using Key = engine::Settings::Key;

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
    {Key::MusicVolume, "Music volume", "music", nullptr, nullptr},
    {Key::EffectsVolume, "Effects volume", "effects", &SceneKit::playEffect,
     SceneKit::kButtonSound},
    {Key::VoiceVolume, "Voice volume", "voice", &SceneKit::playVoice, "audio/qn_7_2.mp3"},
};

using SettingsRows::SwitchRow;
constexpr SwitchRow kSwitchTable[SettingsScene::kSwitchRows] = {
    {Key::Mute, "Mute all sound", "mute"},
    {Key::FullScreen, "Start in full screen", "fullscreen"},
    {Key::Kiosk, "Kiosk mode", "kiosk"},
    {Key::QuietWhenHidden, "Quiet when hidden", "quiet"},
};

constexpr const char* kBackground = "0_moreSection/bgs/bg_settings.png";
constexpr const char* kMinusPicture = "0_moreSection/settings/bn_minus.png";
constexpr const char* kPlusPicture = "0_moreSection/settings/bn_plus.png";
using SettingsRows::kButtonScale;
using SettingsRows::kFont;
using SettingsRows::kTextColour;
using SettingsRows::kTextSize;
using SettingsRows::unit;
// The button (bottom left) to the page of the settings that let every child play.
constexpr const char* kPlaySettingsPicture = "0_moreSection/buttons/bn_more.png";

// The "Settings" title drawn in the background, in shares of the picture's
// height from its bottom: its top stays on screen, and the rows stay below its
// bottom.
constexpr float kTitleTop = 0.92f, kTitleBottom = 0.865f;

// Rows 72 apart around the centre, the volumes on top; x offsets
// from the centre: the titles' left edge, the minus button, the value, the
// plus button (a switch stands where the value does), so that the plus
// buttons end left of the close button in the top-right corner at every
// frame. Where the band between the title and the bottom edge (less a margin
// at each) is shorter than seven rows, the rows, their buttons and their text
// shrink together to fill it.
constexpr float kRowStep = 72;
constexpr float kRowMargin = 8;
constexpr float kTitleX = -345, kMinusX = 100, kValueX = 190, kPlusX = 280;
constexpr int kContentZ = 10;
constexpr float kPageFade = 1.0f;

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

}  // namespace

engine::Ptr<engine::Scene> SettingsScene::createScene() {
    auto layer = std::make_shared<SettingsScene>();
    if (!layer->init()) return nullptr;
    return engine::Scene::createWith(layer);
}

bool SettingsScene::init() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    W = visible.width;
    H = visible.height;
    engine::Sprite* bg = ParentsPage::addBackground(*this, kBackground);
    ParentsPage::keepTitleOnScreen(*bg, kTitleTop);
    fitRows(bg->getBoundingBox());
    buildMenu();
    fn_showValues();
    SceneKit::addKeyListener(*this, [this] { bn_close_tapped(); });
    return true;
}

void SettingsScene::fitRows(const engine::Rect& background) {
    constexpr int kRows = kVolumeRows + kSwitchRows;
    const float top = background.minY() + kTitleBottom * background.size.height - unit(kRowMargin);
    const float band = top - unit(kRowMargin);
    rowShare_ = std::min(1.0f, band / (kRows * unit(kRowStep)));
    // Centred as on a tall screen, unless that would reach into the title.
    const float half = kRows * unit(kRowStep) * rowShare_ / 2;
    rowsCentre_ = std::min(H / 2, top - half);
}

float SettingsScene::rowY(int row) const {
    const int rows = kVolumeRows + kSwitchRows;
    return rowsCentre_ + (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) *
                             unit(kRowStep) * rowShare_;
}

void SettingsScene::buildMenu() {
    auto m = engine::Menu::create();
    m->setName("settings_menu");
    m->setPosition(0, 0);
    menu_ = add(std::move(m), kContentZ);

    closeButton_ = ParentsPage::addCloseButton(*menu_, [this] { bn_close_tapped(); });

    for (int r = 0; r < kVolumeRows; ++r) buildVolumeRow(r);
    for (int r = 0; r < kSwitchRows; ++r) buildSwitchRow(r);

    // Mirrors the close button in the bottom-left corner.
    auto more = engine::MenuItemImage::create(kPlaySettingsPicture, kPlaySettingsPicture,
                                              [this](engine::Node*) { bn_playSettings_tapped(); });
    more->setName("play_settings");
    const engine::Size b = more->getBoundingBox().size;
    more->setPosition(b.width, b.height);
    playSettingsButton_ = menu_->addItem(std::move(more));
}

engine::Label* SettingsScene::addLabel(const char* text, const char* name, float x, float y) {
    return SettingsRows::addLabel(*this, text, name, x, y, rowShare_, kContentZ);
}

void SettingsScene::buildVolumeRow(int row) {
    const VolumeRow& v = kVolumeTable[row];
    const float y = rowY(row);
    const std::string name = v.name;
    addLabel(v.title, (name + "_label").c_str(), W / 2 + unit(kTitleX), y);
    auto button = [&](const char* picture, const std::string& id, float x, int step) {
        auto item = engine::MenuItemImage::create(
            picture, picture, [this, row, step](engine::Node*) { bn_volume_tapped(row, step); });
        item->setName(id);
        item->setScale(kButtonScale * rowShare_);
        item->setPosition(W / 2 + unit(x), y);
        menu_->addItem(std::move(item));
    };
    button(kMinusPicture, name + "_minus", kMinusX, -kVolumeStep);
    button(kPlusPicture, name + "_plus", kPlusX, kVolumeStep);
    auto value = engine::Label::createWithTTF("100%", kFont, unit(kTextSize) * rowShare_, {},
                                              engine::TextHAlign::Center);
    value->setName(name + "_value");
    value->setColor(kTextColour);
    value->setPosition(W / 2 + unit(kValueX), y);
    volumeValues_[row] = add(std::move(value), kContentZ);
}

void SettingsScene::buildSwitchRow(int row) {
    const SwitchRow& s = kSwitchTable[row];
    const float y = rowY(kVolumeRows + row);
    addLabel(s.title, (std::string(s.name) + "_label").c_str(), W / 2 + unit(kTitleX), y);
    switches_[row] = SettingsRows::addSwitch(*menu_, s.name, {W / 2 + unit(kValueX), y}, rowShare_,
                                             [this, row] { bn_switch_tapped(row); });
}

void SettingsScene::fn_showValues() {
    const engine::Settings& s = settings();
    for (int r = 0; r < kVolumeRows; ++r)
        volumeValues_[r]->setString(std::to_string(s.get(kVolumeTable[r].key)) + "%");
    for (int r = 0; r < kSwitchRows; ++r)
        SettingsRows::showSwitch(*switches_[r], s.get(kSwitchTable[r].key) != 0);
}

// --- handlers ------------------------------------------------------------------

void SettingsScene::bn_volume_tapped(int row, int step) {
    const VolumeRow& v = kVolumeTable[row];
    change(v.key, settings().get(v.key) + step);
    if (v.play) v.play(v.sample);
}

void SettingsScene::bn_switch_tapped(int row) {
    const Key key = kSwitchTable[row].key;
    change(key, settings().get(key) ? 0 : 1);
    SceneKit::playEffect(SceneKit::kButtonSound);
}

// Every change alike: set, stored at once under its key, handed to the sound
// and shown.
void SettingsScene::change(engine::Settings::Key key, int value) {
    SettingsRows::change(key, value);
    fn_showValues();
}

void SettingsScene::bn_playSettings_tapped() {
    playSettingsButton_->setEnabled(false);
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(Screens::playSettings(), kPageFade, engine::Color3B::white());
}

void SettingsScene::bn_close_tapped() {
    ParentsPage::closeToMainMenuHiding({closeButton_});
}

}  // namespace gloomberry
