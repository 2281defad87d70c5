/*
 * Lays out a settings page's switch and choice rows and keeps them in step with the running
 * settings. build() makes the nodes and keeps views of the two row tables; a tap then goes by row
 * index through SettingsRows::change, and show() rereads the settings to redraw the rows. The
 * index alone ties a button to its setting, so the node lists and the row tables must stay in the
 * same order.
 */
#include "parents/RowTable.h"

#include "engine/Director.h"
#include "kit/Language.h"
#include "kit/SceneKit.h"

namespace gloomberry {
namespace {

using SettingsRows::kPlusX;
using SettingsRows::kTitleBottom;
using SettingsRows::kTitleX;
using SettingsRows::kValueX;
using SettingsRows::unit;

// The widest title, ending before the switches (a longer one is drawn smaller).
constexpr float kTitleWidth = 440;

engine::Settings& settings() {
    return engine::Director::getInstance()->settings();
}

}  // namespace

// Meant to run once per table: the node lists are only appended to, so after a second build their
// indexes would no longer match the rows.
void RowTable::build(engine::Layer& layer, engine::Menu& menu, const engine::Rect& background,
                     std::span<const SettingsRows::SwitchRow> switches,
                     std::span<const ChoiceRow> choices) {
    switchRows_ = switches;
    choiceRows_ = choices;
    const int rows = static_cast<int>(switches.size() + choices.size());
    const SettingsRows::RowBand band = SettingsRows::fitRows(background, kTitleBottom, rows);
    const float x = engine::Director::getInstance()->getVisibleSize().width / 2;
    const float share = band.share, titleX = x + unit(kTitleX), valueX = x + unit(kValueX);
    auto addTitle = [&](const char* title, const char* name, float y) {
        SettingsRows::addLabel(layer, Language::tr(title), std::string(name) + "_label", titleX, y,
                               share, unit(kTitleWidth) * share);
    };
    // r counts on through both loops while i starts again: with 2 switches and 3 choices, the
    // choices have i from 0 to 2 but sit on rows 2 to 4.
    int r = 0;
    for (std::size_t i = 0; i < switches.size(); ++i, ++r) {
        const SettingsRows::SwitchRow& s = switches[i];
        const float y = band.y(r);
        addTitle(s.title, s.name, y);
        switches_.push_back(SettingsRows::addSwitch(menu, s.name, {valueX, y}, share,
                                                    [this, i] { switchTapped(i); }));
        if (settings().isFixed(s.key))
            SettingsRows::greyFixedRow(layer, menu, s.name, titleX, y, share);
    }
    for (std::size_t i = 0; i < choices.size(); ++i, ++r) {
        const ChoiceRow& c = choices[i];
        const float y = band.y(r);
        addTitle(c.title, c.name, y);
        SettingsRows::addButton(menu, SettingsRows::kPlusPicture, c.name, {x + unit(kPlusX), y},
                                SettingsRows::kButtonScale * share, [this, i] { choiceTapped(i); });
        // Made with the value shown, so show() finds its text already there.
        values_.push_back(SettingsRows::addValue(layer, c.text(settings().get(c.key)),
                                                 std::string(c.name) + "_value", valueX, y, share));
        // Greying finds the row's nodes by name, so it has to follow the title, the button and the
        // value text.
        if (settings().isFixed(c.key))
            SettingsRows::greyFixedRow(layer, menu, c.name, titleX, y, share);
    }
    show();
}

// Shows what the settings hold, not what was tapped, so a change refused for a fixed key leaves
// the row as it was.
void RowTable::show() {
    const engine::Settings& s = settings();
    for (std::size_t i = 0; i < switches_.size(); ++i)
        SettingsRows::showSwitch(*switches_[i], s.get(switchRows_[i].key) != 0);
    for (std::size_t i = 0; i < values_.size(); ++i)
        values_[i]->setString(choiceRows_[i].text(s.get(choiceRows_[i].key)));
}

void RowTable::switchTapped(std::size_t row) {
    const engine::Settings::Key key = switchRows_[row].key;
    // Any non-zero value counts as on and goes to 0.
    SettingsRows::change(key, settings().get(key) ? 0 : 1);
    show();
    SceneKit::playEffect(SceneKit::kButtonSound);
}

// Steps from the stored value and remembers no position of its own, so a value outside the choices
// moves to the first one.
void RowTable::choiceTapped(std::size_t row) {
    const ChoiceRow& c = choiceRows_[row];
    SettingsRows::change(c.key, SettingsRows::nextChoice(c.choices, settings().get(c.key)));
    show();
    SceneKit::playEffect(SceneKit::kButtonSound);
}

}  // namespace gloomberry
