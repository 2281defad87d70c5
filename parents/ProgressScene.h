// The grown-ups' page of what was played on this device, opened by the
// settings page's top-left button (behind the parent lock). On the settings
// panel, a column per game: the game's sign from the picker, the levels
// finished, the day it was last played (year-month-day, a dash when never)
// and a switch: on, the game is in the picker; off, the picker leaves it out.
// Below them a row of fourteen bars, the minutes played on each of the last
// fourteen days, today on the right, each with its minutes under it. The
// reset button asks once more (a tick clears every record, a cross keeps
// them). When the school's system-wide file fixes the hidden games the
// switches are greyed, "set by your school". The close button and the back
// key go back to the settings page.
//
// Node names: "background", "progress_menu" holding "close", "shown_1" …
// "shown_7", "reset", "reset_yes", "reset_no"; the signs "game_1" … "game_7",
// the texts "levels_1" … "levels_7", "last_1" … "last_7", "hidden_label" (the
// columns' legend), "hidden_school" (when fixed), "minutes_label", the bars
// "day_1" … "day_14" (oldest first) and their "minutes_1" … "minutes_14",
// "reset_label" and "reset_question".
//
//     SceneKit::fadeTo(Screens::progress(), 1.0f, engine::Color3B::white());
#pragma once

#include <array>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "kit/Progress.h"

namespace gloomberry {

class ProgressScene : public engine::Layer {
public:
    static constexpr int kGames = Progress::kGames;
    static constexpr int kDays = Progress::kDays;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    // Game `game`'s switch (1 … 7) flipped: shown in the picker or left out.
    void bn_shown_tapped(int game);
    // The first tap asks; the tick clears, the cross keeps.
    void bn_reset_tapped();
    void bn_resetYes_tapped();
    void bn_resetNo_tapped();
    void bn_close_tapped();

private:
    void fitRows(const engine::Rect& background);
    float nextRow(float height);
    void buildColumns();
    void buildDays();
    void buildReset();
    void fn_showValues();
    void fn_showQuestion(bool asking);

    engine::Menu* menu_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    std::array<engine::Label*, kGames> levels_{};
    std::array<engine::Label*, kGames> lastPlayed_{};
    std::array<engine::MenuItemImage*, kGames> switches_{};
    std::array<engine::Sprite*, kDays> bars_{};
    std::array<engine::Label*, kDays> minutes_{};
    engine::MenuItemImage* resetButton_ = nullptr;
    engine::Label* resetLabel_ = nullptr;
    engine::MenuItemImage* resetYes_ = nullptr;
    engine::MenuItemImage* resetNo_ = nullptr;
    engine::Label* resetQuestion_ = nullptr;

    float W = 0;
    float H = 0;
    float top_ = 0;    // the top of the next row
    float share_ = 1;  // the rows' share of their full height on a short screen
    float room_ = 0;   // the width the columns and the bars may take
    float barsBottom_ = 0;
    float barsHeight_ = 0;
};

}  // namespace gloomberry
