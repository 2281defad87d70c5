/*
 * Turns the progress of an interval action into a frame index and changes the sprite's picture
 * only when that index changes.
 */
#include "engine/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/TimeTolerance.h"

namespace engine {

// The base class is initialised first, so it reads the parameter before the move empties it. 13
// frames of 0.06 s in one loop last 0.78 s.
Animate::Animate(Animation animation)
    : IntervalAction(animation.delay * static_cast<double>(animation.frames.size()) *
                     std::max(1, animation.loops)),
      animation_(std::move(animation)) {
    animation_.loops = std::max(1, animation_.loops);
}

void Animate::start(Node* target) {
    IntervalAction::start(target);
    // Forgetting the last index makes a restarted animation set its first frame again.
    shown_ = -1;
    update(0);
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const int n = static_cast<int>(animation_.frames.size());
    if (!sprite || n == 0) return;
    const int total = n * animation_.loops;
    int index = total - 1;
    // The tolerance keeps a quotient that rounding left just under a whole number from showing the
    // previous frame. With 4 frames of 0.1 s in 2 loops, t = 0.75 gives 6, which wraps to frame 2.
    if (t < 1.0 && animation_.delay > 0)
        index = std::min(total - 1, static_cast<int>(std::floor(t * duration() / animation_.delay +
                                                                kTimeTolerance)));
    index %= n;
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(animation_.frames[index]);
}

}  // namespace engine
