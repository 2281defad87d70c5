/*
 * Builds the rows of the settings pages and carries their changes into the running settings, the
 * store and the sound. A page first gets a RowBand from fitRows, then places its titles, values
 * and buttons with the band's y and share, and last greys the rows whose setting is fixed. Nodes
 * are tied together by name only: greyFixedRow finds a row's parts by the suffixes the pages gave
 * them, so names and suffixes must change together.
 */
#include "parents/SettingsRows.h"

#include <algorithm>
#include <span>

#include "engine/Director.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "parents/ParentsPage.h"

namespace gloomberry::SettingsRows {
namespace {

constexpr const char* kFont = "fonts/MYRIADPRO-BOLD.ttf";
constexpr engine::Color3B kTextColour{60, 50, 90};
constexpr engine::Color3B kFixedColour{150, 150, 160};
constexpr const char* kFixedText = Language::N_("set by your school");
constexpr float kFixedTextSize = 16;
constexpr float kFixedTextGap = 8;  // between the title's bottom and the line's

// Every choice of Settings::choices as the pages show it.
constexpr ValueText kMinutesTexts[] = {
    {0, Language::N_("Off")},     {2, Language::N_("2 min")},   {5, Language::N_("5 min")},
    {10, Language::N_("10 min")}, {20, Language::N_("20 min")}, {30, Language::N_("30 min")},
    {45, Language::N_("45 min")}, {60, Language::N_("60 min")},
};

// The share goes into the font size, not the node's scale, which leaves the scale free for fitting
// a long text to a width. The layer takes the label over; the returned pointer is for later
// updates.
engine::Label* addText(engine::Layer& layer, const std::string& text, const std::string& name,
                       float share, engine::TextHAlign align) {
    auto label = engine::Label::createWithTTF(text, kFont, unit(kTextSize) * share, {}, align);
    label->setName(name);
    label->setColor(kTextColour);
    return layer.add(std::move(label), kContentZ);
}

}  // namespace

// The first entry with the value wins. With the minutes table, 10 gives the translated "10 min",
// while 15 has no entry and gives "15".
std::string valueText(std::span<const ValueText> texts, int value) {
    for (const ValueText& t : texts)
        if (t.value == value) return Language::tr(t.text);
    return std::to_string(value);
}

std::string minutesText(int minutes) {
    return valueText(kMinutesTexts, minutes);
}

// The button's visibility is the only record that the fade has begun: showing it again meanwhile
// would let a second fade start.
void backToSettings(engine::MenuItemImage& closeButton, float seconds) {
    if (!closeButton.isVisible()) return;
    closeButton.setVisible(false);
    ParentsPage::fadeToPage(&Screens::settings, seconds);
}

// The loop stops before the last choice, so the last one and an unknown value both fall through to
// the first: in {0, 10, 20}, 10 gives 20, while 20 and 15 give 0. Choices must be distinct, since
// a repeated value matches at its first place and the round would never get past it.
int nextChoice(std::span<const int> choices, int now) {
    if (choices.empty()) return 0;
    for (std::size_t i = 0; i + 1 < choices.size(); ++i)
        if (choices[i] == now) return choices[i + 1];
    return choices[0];
}

float unit(float pixels) {
    return pixels / engine::Director::getInstance()->getContentScaleFactor();
}

namespace {
constexpr float kRowMargin = 8;  // above the first row and below the last
}  // namespace

// Works out how far the rows must shrink, then where their middle goes. For 7 rows at one unit per
// pixel, 504 is wanted; with top at 428 the band is 420, so share is 420 / 504, about 0.83, and
// half is 210. The centre is then at most 218, which leaves the lowest row's slot ending at 8, the
// bottom margin. When the rows fit at full size, the screen's middle is used unless the top row
// would pass the title.
RowBand fitRows(const engine::Rect& background, float titleBottom, int rows) {
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    const float top = background.minY() + titleBottom * background.size.height - unit(kRowMargin);
    const float band = top - unit(kRowMargin);
    RowBand fit;
    fit.rows = rows;
    fit.share = std::min(1.0f, band / (static_cast<float>(rows) * unit(kRowStep)));
    const float half = static_cast<float>(rows) * unit(kRowStep) * fit.share / 2;
    fit.centre = std::min(visibleHeight / 2, top - half);
    return fit;
}

// Rows spread evenly about the centre, with y growing upwards: of 4 rows, row 0 lies 1.5 steps
// above it and row 3 lies 1.5 steps below.
float RowBand::y(int row) const {
    return centre +
           (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * unit(kRowStep) * share;
}

// Labels are placed by their middle, so the left edge is reached by adding half the drawn width.
// That width is known only after fitting, hence the order: a 500 wide text fitted to 440 is
// centred at x + 220.
engine::Label* addLabel(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share, float maxWidth) {
    engine::Label* label = addText(layer, text, name, share, engine::TextHAlign::Left);
    if (maxWidth > 0) SceneKit::fitWidth(*label, maxWidth);
    label->setPosition(x + label->getContentSize().width * label->getScaleX() / 2, y);
    return label;
}

// Sets no width limit; a caller with a long text has to shrink the label itself, as the settings
// page does for its store message.
engine::Label* addValue(engine::Layer& layer, const std::string& text, const std::string& name,
                        float x, float y, float share) {
    engine::Label* label = addText(layer, text, name, share, engine::TextHAlign::Center);
    label->setPosition(x, y);
    return label;
}

engine::MenuItemImage* addButton(engine::Menu& menu, const char* picture, const std::string& name,
                                 engine::Vec2 at, float scale, std::function<void()> onTap) {
    auto item =
        engine::MenuItemImage::create(picture, picture, [tap = std::move(onTap)](engine::Node*) {
            // An empty std::function throws when called, so a button given no action simply does
            // nothing.
            if (tap) tap();
        });
    item->setName(name);
    item->setScale(scale);
    item->setPosition(at.x, at.y);
    return menu.addItem(std::move(item));
}

engine::MenuItemImage* addSwitch(engine::Menu& menu, const std::string& name, engine::Vec2 at,
                                 float share, std::function<void()> onTap) {
    return addButton(menu, kOffPicture, name, at, kButtonScale * share, std::move(onTap));
}

void showSwitch(engine::MenuItemImage& item, bool on) {
    item.setNormalImage(on ? kOnPicture : kOffPicture);
}

// The order matters: save gets only the key, so the new value must already be set, and the sound
// is updated from the same settings. A fixed key returns before any of this, so nothing is stored
// for it.
void change(engine::Settings::Key key, int value) {
    engine::Director* d = engine::Director::getInstance();
    engine::Settings& s = d->settings();
    if (s.isFixed(key)) return;  // its buttons are off; the school's value holds
    s.set(key, value);
    s.save(d->store(), key);
    s.applyTo(d->audio());
}

void greyButton(engine::MenuItemImage& item) {
    item.setEnabled(false);
    item.setColor(kFixedColour);
}

// Call it once the row is complete. Names that are not found are skipped, which lets one function
// serve volume rows with two buttons, switch rows without a value text and choice rows.
void greyFixedRow(engine::Layer& layer, engine::Menu& menu, const std::string& name, float titleX,
                  float y, float share) {
    for (const std::string& id : {name, name + "_minus", name + "_plus"})
        if (auto* item = dynamic_cast<engine::MenuItemImage*>(menu.getChildByName(id)))
            greyButton(*item);
    for (const std::string& id : {name + "_label", name + "_value"})
        if (engine::Node* t = layer.getChildByName(id)) t->setColor(kFixedColour);
    // Looked up again for its height, which the note needs in order to sit below it; a title
    // shrunk to fit its width counts at its drawn size.
    const engine::Node* title = layer.getChildByName(name + "_label");
    auto note =
        engine::Label::createWithTTF(Language::tr(kFixedText), kFont, unit(kFixedTextSize) * share);
    note->setName(name + "_school");
    note->setColor(kFixedColour);
    const float below = (title ? title->getContentSize().height * title->getScaleY() / 2 : 0) +
                        (unit(kFixedTextGap) + note->getContentSize().height / 2) * share;
    note->setPosition(titleX + note->getContentSize().width / 2, y - below);
    layer.add(std::move(note), kContentZ);
}

}  // namespace gloomberry::SettingsRows
