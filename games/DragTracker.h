// The drag bookkeeping of the games where a child drags pictures about (the
// drag-and-drop and sticker games): which numbered piece the finger holds
// (0: none), and the piece following the finger centred, with no grab offset,
// at full size. The game keeps its own rules (what may be grabbed, where a
// drop counts); the tracker only remembers and moves. It holds a plain
// pointer to a node of the game's layer, which outlives it.
//
//     drag_.grab(3, piece, touch.getLocation(), 5);  // down on piece 3
//     drag_.follow(touch.getLocation());             // every move
//     const int n = drag_.release();                 // up: 3, and the hand is empty
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace gloomberry {

class DragTracker {
public:
    // The finger takes piece number n (1 and up): it jumps centred under the
    // finger, at scale 1.0, on z-order z.
    void grab(int n, engine::Node* piece, engine::Vec2 at, int z);
    // The held piece's centre goes to the finger, at scale 1.0; nothing when
    // no piece is held.
    void follow(engine::Vec2 at);
    // Ends the drag: the number of the piece held (0: none), forgotten.
    int release();

    // The number of the piece held; 0 when none.
    int dragged() const { return dragged_; }
    engine::Node* piece() const { return piece_; }

private:
    int dragged_ = 0;
    engine::Node* piece_ = nullptr;
};

}  // namespace gloomberry
