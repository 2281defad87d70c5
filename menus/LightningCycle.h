// One of the two lightning cycles of the menus' night sky: the bolt waits a
// random pause (run on the layer), flashes at a random quarter of the screen
// width through its frames, hides, and waits again. The main menu and the game
// picker each run two (`fn_hidel1`/`fn_showl1` and `fn_hidel2`/`fn_showl2`).
//
// The cycle belongs to the layer that holds it as a member; its sprite belongs
// to that layer's scene graph.
//
//     lightning1_.build(*this, LightningCycle::kFirst, W, H);
//     lightning1_.hide();  // starts the cycle
#pragma once

#include "engine/Animate.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace gloomberry {

class LightningCycle {
public:
    struct Kind {
        const char* firstFrame;
        const char* framePattern;  // printf pattern of the frame names, 1..frameCount
        int frameCount;
        int pauseBase;  // the pause is (random & 3) + pauseBase seconds
        const char* nodeName;
    };
    static constexpr Kind kFirst{"lightning_1_1.png", "lightning_1_%d.png", 6, 2, "lightning_1"};
    static constexpr Kind kSecond{"lightning_2_1.png", "lightning_2_%d.png", 5, 6, "lightning_2"};

    // The sprite at (0, H − h/2), z-order 1, on the layer; the frames from the
    // sheets already loaded. The cycle does not start until hide().
    void build(engine::Node& layer, const Kind& kind, float W, float H);

    // fn_hidel: hides the bolt, then after the random pause calls show().
    void hide();
    // fn_showl: moves the bolt to W/4 · (random % 3 + 1), shows it, plays its
    // frames once at 0.06 s each, then calls hide().
    void show();

    engine::Sprite* sprite() const { return sprite_; }

private:
    engine::Node* layer_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
    const Kind* kind_ = nullptr;
    engine::Animation frames_;
    float W_ = 0;
};

}  // namespace gloomberry
