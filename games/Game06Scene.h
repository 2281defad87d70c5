// The fizzo hide-and-seek game, three levels of 3, 5 and 7 finds. The mascot
// fizzo hides in a layered night picture: seven places lie between its
// layers, so a fizzo that pops up may stand partly behind a bush, a stone or
// a fence; the child taps it while it is up (a tap on a covered part counts
// as long as it falls in the place's hit area). The picture comes in two
// variants, a in levels 1 and 3, b in level 2 (the picker draws them). A found
// fizzo comes back later a little off its first spot (its after-find
// position); the hit areas stay. The reward: fizzo pops up beside a jumping
// lantern and bobs, then the next level or the picker.
//
// The play is the pop-up game's (games/PopUpGame.h: the rules and the
// fields); this class is its table of values.
//
// Node names: "layer_1" … "layer_6" (variant 1) or "layer_1" … "layer_4"
// (variant 2), "fizzo_1" … "fizzo_7", "hit_area_1" … "hit_area_7",
// "reward_picture", "reward_fizzo", the badge's "count_base", "count_icon",
// "count_label", and the frame's "back", "smoke_screen", "cloud".
//
//     SceneKit::fadeTo(Screens::game06(), 1.0f);
#pragma once

#include "engine/Scene.h"
#include "games/PopUpGame.h"

namespace gloomberry {

class Game06Scene : public PopUpGame {
public:
    Game06Scene();
    // nullptr when the set-up fails.
    static engine::Ptr<engine::Scene> createScene();
};

}  // namespace gloomberry
