// Play without dragging: the touch handling of the games where pieces are
// dragged (decoration, drag-and-drop, stickers) learns a second way. A tap on
// a piece (down and up with the finger kept within kTapSlop) picks it up: the
// game has grabbed it, and the lift is held open, so the piece stays lifted
// and follows no finger. The next touch-down drops it: the game hears a move
// to that point and the lift there, so the drop is judged exactly as a drag
// ending at that point would be; that touch's own moves and lift are then
// ignored. A touch-down on the carried piece itself puts it back: the drop is
// made where the piece was picked up, as a tap without carrying would have
// made it. Dragging is untouched: a touch that moves further than the slop is
// the game's drag from down to lift.
//
//     carry_ = TapCarry({down, move, up, [this] { return heldPiece(); }});
//     listener->onTouchBegan = [this](engine::Touch* t) { return carry_.began(*t); };
#pragma once

#include <functional>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace gloomberry {

class TapCarry {
public:
    // How far (design units) a finger may stray and still tap.
    static constexpr float kTapSlop = 12;

    struct Handlers {
        std::function<bool(const engine::Touch&)> down;
        std::function<void(const engine::Touch&)> move;
        std::function<void(const engine::Touch&)> up;
        // The piece the game holds after its touch-down (nullptr: none).
        std::function<engine::Node*()> held;
    };

    TapCarry() = default;
    explicit TapCarry(Handlers game) : game_(std::move(game)) {}

    bool began(const engine::Touch& touch);
    void moved(const engine::Touch& touch);
    void ended(const engine::Touch& touch);

    // A piece is picked up and waits for the tap that drops it.
    bool carrying() const { return carrying_; }

private:
    Handlers game_;
    bool carrying_ = false;
    bool ignoreRest_ = false;
    bool strayed_ = false;
    engine::Vec2 downAt_;
};

}  // namespace gloomberry
