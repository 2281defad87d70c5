// The table of a settings page of its own (the play settings, the station):
// switch rows, then choice rows whose plus button moves to the next of their
// choices, fitted under the page's title (SettingsRows::fitRows), each change
// stored at once and a row the system-wide file fixes greyed. Its nodes:
// the switch or plus button NAME, the title NAME_label, a choice's text
// NAME_value, a fixed row's NAME_school.
//
//     table_.build(*this, *menu, bg->getBoundingBox(), kSwitchTable, kChoiceTable);
//     table_.show();  // the values as the settings hold them
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "parents/SettingsRows.h"

namespace gloomberry {

// A choice row: its setting, title (marked with N_), node name, the numbers it
// goes round and how a number is shown.
struct ChoiceRow {
    engine::Settings::Key key;
    const char* title;
    const char* name;
    std::span<const int> choices;
    std::string (*text)(int value);
};

class RowTable {
public:
    // Its buttons call back into it: it stays where its page built it.
    RowTable() = default;
    RowTable(const RowTable&) = delete;
    RowTable& operator=(const RowTable&) = delete;

    // Adds the rows to layer (titles, texts) and menu (buttons), under the
    // title of background; the tables must outlive the page.
    void build(engine::Layer& layer, engine::Menu& menu, const engine::Rect& background,
               std::span<const SettingsRows::SwitchRow> switches,
               std::span<const ChoiceRow> choices);
    void show();

private:
    void switchTapped(std::size_t row);
    void choiceTapped(std::size_t row);

    std::span<const SettingsRows::SwitchRow> switchRows_;
    std::span<const ChoiceRow> choiceRows_;
    std::vector<engine::MenuItemImage*> switches_;
    std::vector<engine::Label*> values_;
};

}  // namespace gloomberry
