#include "parents/SettingsScene.h"

#include <algorithm>
#include <string>

#include "app/SceneKit.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "parents/ParentsPage.h"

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
constexpr const char* kOnPicture = "0_moreSection/settings/bn_on.png";
constexpr const char* kOffPicture = "0_moreSection/settings/bn_off.png";
constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3B kTextColour{60, 50, 90};
constexpr float kTextSize = 26;
constexpr float kButtonScale = 0.8f;
// A setting the school's system-wide file fixes: its row greyed, its buttons
// off, and a small line under its title.
constexpr engine::Color3B kFixedColour{150, 150, 160};
constexpr const char* kFixedText = "set by your school";
constexpr float kFixedTextSize = 16;
constexpr float kFixedTextDrop = 24;  // below the row's centre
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
constexpr int kContentZ = 10;

// The lengths above are in the pictures' pixels: at the half-size design
// (pictures counted double) a design unit is two of them.
float unit(float pixels) {
    return pixels / engine::Director::getInstance()->getContentScaleFactor();
}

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

    for (int r = 0; r < kVolumeRows; ++r) buildVolumeRow(r);
    for (int r = 0; r < kSwitchRows; ++r) buildSwitchRow(r);
    for (int r = 0; r < kVolumeRows; ++r)
        if (settings().isFixed(kVolumeTable[r].key)) greyFixedRow(kVolumeTable[r].name, rowY(r));
    for (int r = 0; r < kSwitchRows; ++r)
        if (settings().isFixed(kSwitchTable[r].key))
            greyFixedRow(kSwitchTable[r].name, rowY(kVolumeRows + r));
}

void SettingsScene::greyFixedRow(const std::string& name, float y) {
    for (const std::string& id : {name, name + "_minus", name + "_plus"})
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(menu_->getChildByName(id))) {
            item->setEnabled(false);
            item->setColor(kFixedColour);
        }
    for (const std::string& id : {name + "_label", name + "_value"})
        if (engine::Node* text = getChildByName(id)) text->setColor(kFixedColour);
    const engine::Node* title = getChildByName(name + "_label");
    auto note = engine::Label::createWithTTF(kFixedText, kFont, unit(kFixedTextSize) * rowShare_);
    note->setName(name + "_school");
    note->setColor(kFixedColour);
    note->setPosition(W / 2 + unit(kTitleX) + note->getContentSize().width / 2,
                      y - (title ? title->getContentSize().height / 2 : 0) -
                          unit(kFixedTextDrop - kFixedTextSize) * rowShare_);
    add(std::move(note), kContentZ);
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

engine::Label* SettingsScene::addLabel(const char* text, const char* name, float x, float y) {
    auto label = engine::Label::createWithTTF(text, kFont, unit(kTextSize) * rowShare_);
    label->setName(name);
    label->setColor(kTextColour);
    label->setPosition(x + label->getContentSize().width / 2, y);
    return add(std::move(label), kContentZ);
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
    auto item = engine::MenuItemImage::create(
        kOffPicture, kOffPicture, [this, row](engine::Node*) { bn_switch_tapped(row); });
    item->setName(s.name);
    item->setScale(kButtonScale * rowShare_);
    item->setPosition(W / 2 + unit(kValueX), y);
    switches_[row] = menu_->addItem(std::move(item));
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

// Every change alike: set, stored at once under its key, handed to the sound
// and shown.
void SettingsScene::change(engine::Settings::Key key, int value) {
    engine::Director* d = engine::Director::getInstance();
    engine::Settings& s = settings();
    if (s.isFixed(key)) return;  // its buttons are off; the school's value holds
    s.set(key, value);
    s.save(d->store(), key);
    s.applyTo(d->audio());
    fn_showValues();
}

void SettingsScene::bn_close_tapped() {
    ParentsPage::closeToMainMenuHiding({closeButton_});
}

}  // namespace gloomberry
