// The parents' page on the app's learning goals. A large picture explains the
// selected focus area; six round buttons in a ring around it pick an area
// (1 fun and engagement, 2 language skills, 3 cognitive skills, 4 hand-eye
// coordination, 5 concentration, 6 active learners; clockwise from the upper
// left), and the picked one wears its highlight. Area 1 shows when the page
// opens. Corner buttons: the privacy policy (bottom left, opened outside the
// app), the catalogue of other apps (bottom right) and back to the main menu
// (top right, also the back key). Every opening advances the rate counter.
// A settings button (top left) opens the grown-ups' settings page.
//
// Node names: "background" (its texture is the shown area's picture),
// "corner_menu" with "privacy", "more", "close"; "area_menu" with "area_1" to
// "area_6", each holding its "highlight_1" to "highlight_6"; "settings_menu"
// with "settings".
//
//     SceneKit::fadeTo(Screens::focusAreas(), 1.0f);
#pragma once

#include <array>

#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "parents/ParentsPage.h"

namespace gloomberry {

class FocusAreasScene : public engine::Layer {
public:
    static constexpr int kAreas = 6;

    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void bn_privacy_tapped();
    void bn_more_tapped();
    void bn_close_tapped();
    // One handler per area button, by its fixed name; each shows its area.
    void bn_focusArea_1_tapped();
    void bn_focusArea_2_tapped();
    void bn_focusArea_3_tapped();
    void bn_focusArea_4_tapped();
    void bn_focusArea_5_tapped();
    void bn_focusArea_6_tapped();
    void fn_checkRateSystem();

private:
    void buildCornerMenu();
    void buildAreaMenu();
    void fn_showArea(int area);

    engine::Sprite* background_ = nullptr;
    ParentsPage::CornerMenu corner_;
    engine::Menu* areaMenu_ = nullptr;
    std::array<engine::MenuItemImage*, kAreas> areaButtons_{};
    std::array<engine::Sprite*, kAreas> areaHighlights_{};

    float W = 0;
    float H = 0;
};

}  // namespace gloomberry
