#include "parents/SettingsScene.h"

#include <algorithm>
#include <string>
#include <tuple>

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

struct SwitchRow {
    Key key;
    const char* title;
    const char* name;
};
constexpr SwitchRow kSwitchTable[SettingsScene::kSwitchRows] = {
    {Key::Mute, "Mute all sound", "mute"},
    {Key::FullScreen, "Start in full screen", "fullscreen"},
    {Key::Kiosk, "Kiosk mode", "kiosk"},
    {Key::QuietWhenHidden, "Quiet when hidden", "quiet"},
};

constexpr const char* kBackground = "0_moreSection/bgs/bg_settings.png";
constexpr const char* kMinusPicture = "0_moreSection/settings/bn_minus.png";
constexpr const char* kPlusPicture = "0_moreSection/settings/bn_plus.png";
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr const char* kKioskPicture = "0_moreSection/buttons/bn_settings.png";
constexpr float kPageFadeSeconds = 0.5f;
constexpr engine::Color3B kTextColour{60, 50, 90};
// The page's notices (a reset store …): small lines along the panel's bottom.
constexpr float kNoticeTextSize = 18;
constexpr float kNoticeY = 0.07f;  // of the background's height, up from its bottom
constexpr const char* kResetNotice =
    "The settings file was damaged: the settings were reset (the old file is kept).";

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
using SettingsRows::kContentZ;
using SettingsRows::kOffPicture;
using SettingsRows::kOnPicture;
using SettingsRows::unit;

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
    noticeY_ = bg->getBoundingBox().minY() + kNoticeY * bg->getBoundingBox().size.height;
    buildMenu();
    fn_showValues();
    if (!engine::Director::getInstance()->store().keptDamagedAs().empty()) addNotice(kResetNotice);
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
    // The station's settings (pointer, idle time) on a page of their own, at the bottom right.
    kioskButton_ = SettingsRows::addButton(*menu_, kKioskPicture, "kiosk_settings", 0, 0, 1,
                                           [this] { bn_kioskSettings_tapped(); });
    const engine::Size k = kioskButton_->getBoundingBox().size;
    kioskButton_->setPosition(W - k.width / 2, k.height / 2);

    for (int r = 0; r < kVolumeRows; ++r) buildVolumeRow(r);
    for (int r = 0; r < kSwitchRows; ++r) buildSwitchRow(r);
    for (int r = 0; r < kVolumeRows; ++r)
        if (settings().isFixed(kVolumeTable[r].key)) greyFixedRow(kVolumeTable[r].name, rowY(r));
    for (int r = 0; r < kSwitchRows; ++r)
        if (settings().isFixed(kSwitchTable[r].key))
            greyFixedRow(kSwitchTable[r].name, rowY(kVolumeRows + r));
}

void SettingsScene::greyFixedRow(const std::string& name, float y) {
    SettingsRows::greyFixedRow(*this, *menu_, name, W / 2 + unit(kTitleX), y, rowShare_);
}

void SettingsScene::addNotice(const std::string& line) {
    if (!notice_) {
        auto label = engine::Label::createWithTTF(line, kFont, unit(kNoticeTextSize), {},
                                                  engine::TextHAlign::Center);
        label->setName("settings_notice");
        label->setColor(kTextColour);
        label->setPosition(W / 2, noticeY_);
        notice_ = add(std::move(label), kContentZ);
        return;
    }
    notice_->setString(notice_->getString() + "\n" + line);
}

void SettingsScene::buildVolumeRow(int row) {
    const VolumeRow& v = kVolumeTable[row];
    const float y = rowY(row);
    const std::string name = v.name;
    SettingsRows::addLabel(*this, v.title, name + "_label", W / 2 + unit(kTitleX), y, rowShare_);
    for (const auto& [picture, suffix, x, step] :
         {std::tuple{kMinusPicture, "_minus", kMinusX, -kVolumeStep},
          std::tuple{kPlusPicture, "_plus", kPlusX, kVolumeStep}})
        SettingsRows::addButton(*menu_, picture, name + suffix, W / 2 + unit(x), y, rowShare_,
                                [this, row, step = step] { bn_volume_tapped(row, step); });
    volumeValues_[row] =
        SettingsRows::addValue(*this, "100%", name + "_value", W / 2 + unit(kValueX), y, rowShare_);
}

void SettingsScene::buildSwitchRow(int row) {
    const SwitchRow& s = kSwitchTable[row];
    const float y = rowY(kVolumeRows + row);
    SettingsRows::addLabel(*this, s.title, std::string(s.name) + "_label", W / 2 + unit(kTitleX), y,
                           rowShare_);
    switches_[row] = SettingsRows::addButton(*menu_, kOffPicture, s.name, W / 2 + unit(kValueX), y,
                                             rowShare_, [this, row] { bn_switch_tapped(row); });
}

void SettingsScene::fn_showValues() {
    const engine::Settings& s = settings();
    for (int r = 0; r < kVolumeRows; ++r)
        volumeValues_[r]->setString(std::to_string(s.get(kVolumeTable[r].key)) + "%");
    for (int r = 0; r < kSwitchRows; ++r)
        switches_[r]->setNormalImage(s.get(kSwitchTable[r].key) ? kOnPicture : kOffPicture);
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

void SettingsScene::change(engine::Settings::Key key, int value) {
    SettingsRows::change(key, value);
    fn_showValues();
}

void SettingsScene::bn_kioskSettings_tapped() {
    kioskButton_->setVisible(false);
    SceneKit::playEffect(SceneKit::kButtonSound);
    SceneKit::fadeTo(Screens::kioskSettings(), kPageFadeSeconds, engine::Color3B::white());
}

void SettingsScene::bn_close_tapped() {
    ParentsPage::closeToMainMenuHiding({closeButton_});
}

}  // namespace gloomberry
