// The lamb hide-and-seek game, three levels of 3, 5 and 7 finds. A night
// field with eight hiding places behind bushes; one lamb at a time pops up,
// bobs and ducks again, and the child taps it while it is up. The badge in
// the top-right corner counts the lambs still to find. The reward: the lamb
// pops up beside a pumpkin and bobs, then the next level or the picker.
//
// The play is the pop-up game's (games/PopUpGame.h: the rules and the
// fields); this class is its table of values.
//
// Node names: "bg", "fg" (the field and the bushes in front of the lambs),
// "lamb_1" … "lamb_8", "hit_area_1" … "hit_area_8", "reward_picture",
// "reward_lamb", the badge's "count_base", "count_icon", "count_label", and
// the frame's "back", "smoke_screen", "cloud".
//
//     SceneKit::fadeTo(Screens::game03(), 1.0f);
#pragma once

#include "engine/Scene.h"
#include "games/PopUpGame.h"

namespace gloomberry {

class Game03Scene : public PopUpGame {
public:
    Game03Scene();
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry
