// Where the menus put their nodes, checked against each layout's own factors
// at two frame shapes (16:9 and 4:3), with sizes read from the dump: the main
// menu's play button and parent-lock keypad, the picker's door and game
// signs, the theme picker's themes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Screens.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

using engine::Vec2;
using testsupport::atCentre;
using testsupport::expectLayoutAtEveryFrame;
using testsupport::LayoutRow;
using testsupport::LayoutView;

class MenuLayout : public ScreenLayoutFixture {};

TEST_F(MenuLayout, MainMenuPlayButtonAndTheParentLockKeypad) {
    // Play at (-0.01, -0.23) background heights from the centre. The keypad
    // in digit-button sizes from the centre: columns at -1.3, 0, +1.3 widths,
    // rows at -0.2, -1.5 and -2.8 heights, the answer boxes' row at +0.9; the
    // whole lock moves together (by the panel's shift) to stay on screen.
    constexpr float kColumns[] = {-1.3f, 0.0f, 1.3f};
    constexpr float kRows[] = {-0.2f, -1.5f, -2.8f};
    const auto shift = [](const LayoutView& v) { return v.centre("lock_panel").y - v.H / 2; };
    std::vector<LayoutRow> rows = {
        {"bg_1", atCentre},
        {"play",
         [](const LayoutView& v) {
             return Vec2{v.W / 2 - 0.01f * v.h("bg_1"), v.H / 2 - 0.23f * v.h("bg_1")};
         }},
        {"lock_dim", atCentre},
        {"lock_panel",
         [&](const LayoutView& v) {
             return Vec2{v.W / 2, v.H / 2 + shift(v)};
         }},
    };
    for (int i = 0; i < 9; ++i)
        rows.push_back({"digit_" + std::to_string(i + 1), [=](const LayoutView& v) {
                            return Vec2{v.W / 2 + kColumns[i % 3] * v.w("digit_1"),
                                        v.H / 2 + kRows[i / 3] * v.h("digit_1") + shift(v)};
                        }});
    for (int k = 0; k < 3; ++k)
        rows.push_back({"answer_box_" + std::to_string(k + 1), [=](const LayoutView& v) {
                            return Vec2{v.W / 2 + kColumns[k] * v.w("digit_1"),
                                        v.H / 2 + 0.9f * v.h("digit_1") + shift(v)};
                        }});
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::mainMenu);
        tapNode("info");
        frame();
        return dump();
    });
}

TEST_F(MenuLayout, PickerDoorAndGameSigns) {
    // Offsets from the centre in background widths and heights; the door is
    // kept on screen.
    struct Offset {
        float x, y;
    };
    constexpr Offset kSigns[] = {{-0.179f, -0.024f}, {-0.19f, -0.123f},  {-0.007f, 0.211f},
                                 {-0.008f, 0.107f},  {-0.006f, -0.009f}, {0.167f, -0.024f},
                                 {0.175f, -0.123f}};
    std::vector<LayoutRow> rows = {
        {"background", atCentre},
        {"foreground", atCentre},
        {"door",
         [](const LayoutView& v) {
             return v.onScreen(v.fromCentre("background", -0.013f, -0.226f), "door");
         }},
    };
    for (int i = 0; i < 7; ++i) {
        const auto at = [=](const LayoutView& v) {
            return v.fromCentre("background", kSigns[i].x, kSigns[i].y);
        };
        rows.push_back({"game_" + std::to_string(i + 1), at});
        rows.push_back({"pressed_" + std::to_string(i + 1), at});
    }
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::picker);
        return dump();
    });
}

TEST_F(MenuLayout, ThemePickerThemes) {
    // Offsets from the centre in background widths and heights, each theme
    // kept on screen.
    struct Offset {
        float x, y;
    };
    constexpr Offset kThemes[] = {
        {-0.184f, 0.137f}, {-0.175f, -0.22f}, {0.182f, 0.13f}, {0.182f, -0.211f}};
    std::vector<LayoutRow> rows = {{"background", atCentre}};
    for (int i = 0; i < 4; ++i) {
        const std::string name = "theme_" + std::to_string(i + 1);
        rows.push_back({name, [=](const LayoutView& v) {
                            return v.onScreen(
                                v.fromCentre("background", kThemes[i].x, kThemes[i].y), name);
                        }});
    }
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::themePicker);
        return dump();
    });
}

}  // namespace
}  // namespace gloomberry::testing
