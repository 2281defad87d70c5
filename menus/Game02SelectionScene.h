// The decoration game's theme picker: four big pictures on a night sky, a
// pumpkin, a ghost, a cake and a spider, and after a second a voice asking
// what to decorate. Tapping a picture opens the decoration game with that
// theme (handed on in GameApplication::stageCounter, 1 to 4); the back button
// and the back key return to the game picker. The game picker's music goes on,
// quieter.
//
// Node names: "background", "menu" with "back" and "theme_1" … "theme_4"
// (pumpkin, ghost, cake, spider).
//
//     SceneKit::fadeTo(Screens::themePicker(), 1.0f);
#pragma once

#include "engine/Scene.h"

namespace gloomberry {

class Game02SelectionScene : public engine::Layer {
public:
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void bn_1_tapped();
    void bn_2_tapped();
    void bn_3_tapped();
    void bn_4_tapped();
    void bn_back_tapped();
    void fn_playQn();

private:
    void buildMenu(float Bw, float Bh);
    // The shared steps of the four theme buttons; theme is 1 … 4.
    void chooseTheme(int theme);

    float W = 0;
    float H = 0;
};

}  // namespace gloomberry
