// The badge in the top-right corner of the hide-and-seek and hat games: a
// base, the icon of what is being sought, and the number of finds still
// needed beside it. The nodes belong to the layer; the badge only keeps
// pointers to them, so it lives as long as its scene.
//
// Node names: "count_base", "count_icon", "count_label" (its text is the number).
//
//     badge = CounterBadge::add(*this, "common/count_sh.png", backButton()->getContentSize().width,
//     5, 6); badge.show(findsNeeded - foundCount);
#pragma once

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace gloomberry {

class CounterBadge {
public:
    // Base and icon at (W - base box width / 1.8, H - base box height / 1.5)
    // with z-order iconZ; the label (VogueBold, W / 1920 x 90, colour
    // (129, 65, 37), centred in a box of the icon's size) at
    // (icon x + backWidth x 0.4, icon y) with z-order labelZ, showing "0".
    // backWidth is the back button's content width.
    static CounterBadge add(engine::Layer& layer, const char* iconPicture, float backWidth,
                            int iconZ, int labelZ);

    // Shows the number ("%d").
    void show(int remaining);
    // Base, icon and label fade out together.
    void fadeOut(float seconds);

    engine::Sprite* base = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* label = nullptr;
};

}  // namespace gloomberry
