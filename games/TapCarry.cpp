/*
 * Passes touches on to the game's own handlers, but holds back the lift of a tap that left a piece
 * held, until the next touch-down delivers it.
 */
#include "games/TapCarry.h"

#include "games/DragTracker.h"

namespace gloomberry {

bool TapCarry::began(const engine::Touch& touch) {
    if (carrying_) {
        carrying_ = false;
        ignoreRest_ = true;
        engine::Node* piece = game_.held ? game_.held() : nullptr;
        const bool onPiece = piece && DragTracker::fingerOver(*piece, touch.location);
        engine::Touch drop = touch;
        drop.previousLocation = downAt_;
        // For a piece picked up at (100, 100), a tap on it drops at (100, 100), one elsewhere at
        // the finger.
        drop.location = onPiece ? downAt_ : touch.location;
        game_.move(drop);
        game_.up(drop);
        return true;
    }
    ignoreRest_ = false;
    strayed_ = false;
    downAt_ = touch.location;
    return game_.down(touch);
}

void TapCarry::moved(const engine::Touch& touch) {
    if (ignoreRest_) return;
    // Stays set once the slop is left, so wandering 20 units and back still ends as a drag.
    if ((touch.location - downAt_).length() > kTapSlop) strayed_ = true;
    game_.move(touch);
}

void TapCarry::ended(const engine::Touch& touch) {
    if (ignoreRest_) {
        ignoreRest_ = false;
        return;
    }
    // A lift away from the touch-down is a drag's end even without moves between.
    if ((touch.location - downAt_).length() > kTapSlop) strayed_ = true;
    if (!strayed_ && game_.held && game_.held()) {
        carrying_ = true;
        return;
    }
    game_.up(touch);
}

}  // namespace gloomberry
