// The grown-ups' language page, reached from the settings page's "language"
// button (behind the parent lock). On the settings page's pale panel, one
// row: the title, a minus and a plus button cycling through "Same as this
// device" and the game's languages (each in its own name), the choice between
// them. A change is stored at once ("settings-language") and the page is
// rebuilt in the new language at once. The close button (top right) and the
// back key go back to the settings page.
//
// Node names: "background", "language_menu" holding "close", "language_minus"
// and "language_plus"; the labels "language_label" and "language_value".
//
//     SceneKit::fadeTo(Screens::languages(), 1.0f, engine::Color3B::white());
#pragma once

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Scene.h"

namespace gloomberry {

class LanguageScene : public engine::Layer {
public:
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();

    bool init();

    void bn_close_tapped();
    // The choice one step back (-1) or on (+1), wrapping around.
    void bn_language_tapped(int step);

private:
    void buildRow(const engine::Rect& background);

    engine::Menu* menu_ = nullptr;
    engine::MenuItemImage* closeButton_ = nullptr;
    float W = 0;
    float H = 0;
};

}  // namespace gloomberry
