// The drag bookkeeping of the games where the child drags pieces about (the
// decoration, drag-and-drop and sticker games): which piece the finger takes
// at touch-down, how the piece follows the finger, the drop test (judged by
// the finger, never by the piece's outline) and the way back home.
//
// The tracker knows nothing of a game's rules: which pieces may be taken, the
// sounds, the z-orders and what a drop means stay in the scene. Pieces are
// nodes the scene owns; the tracker keeps plain pointers and each piece's home
// (position and scale), so it lives as long as its scene. Touch points are in
// world (design) coordinates, as the touch listener hands them over.
//
//     DragTracker drag(DragTracker::Follow::KeepDistance);
//     drag.add(11, piece, 0.35f);                 // home: where piece stands now, scale 0.35
//     int id = drag.pieceAt(touch);               // first visible piece under the finger, or 0
//     if (id) drag.grab(id, touch, 10);           // scale 1.0, z-order 10
//     drag.follow(touch);                         // on every move
//     if (!DragTracker::fingerOver(*target, touch)) drag.sendHome(id, 4);
#pragma once

#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace gloomberry {

class DragTracker {
public:
    enum class Follow {
        // The piece's centre jumps to the finger at the grab and stays under it.
        Centred,
        // The distance between finger and piece at the grab is kept per axis as
        // a magnitude: on each move the piece goes to that distance on whichever
        // side of the finger it lies at that moment (on neither side: it stays).
        KeepDistance,
    };

    explicit DragTracker(Follow follow) : follow_(follow) {}

    // Adds a piece under id (non-zero, unique); it is tested after every piece
    // added before it. Its home is where it stands now, at homeScale.
    void add(int id, engine::Node* piece, float homeScale);
    // The home of a piece that moves to another place to wait.
    void setHome(int id, engine::Vec2 position, float scale);

    // The first piece, in the order added, whose bounding box holds the touch
    // and that takes(id) accepts (by default: the piece is visible); 0 if none.
    int pieceAt(engine::Vec2 touch, const std::function<bool(int)>& takes = {}) const;

    // Takes the piece: scale 1.0, z-order z, the piece placed by the Follow
    // rule; dragged() is id from now on.
    void grab(int id, engine::Vec2 touch, int z);
    // Moves the dragged piece with the finger (nothing when none is dragged).
    void follow(engine::Vec2 touch);
    // No piece is dragged any more (the piece stays where it is).
    void release() { dragged_ = 0; }

    // The piece back at its home position and scale, with z-order z.
    void sendHome(int id, int z);

    // The drop test of every game: the target's bounding box holds the finger.
    static bool fingerOver(const engine::Node& target, engine::Vec2 touch);

    int dragged() const { return dragged_; }
    engine::Node* piece(int id) const;
    engine::Vec2 home(int id) const;
    float homeScale(int id) const;
    // The grab distance per axis (KeepDistance), both magnitudes.
    engine::Vec2 grabOffset() const { return offset_; }

private:
    struct Entry {
        int id;
        engine::Node* node;
        engine::Vec2 home;
        float homeScale;
    };
    const Entry* find(int id) const;
    Entry* find(int id);
    // The touch in the coordinates of the piece's parent (where its position lives).
    static engine::Vec2 local(const engine::Node& piece, engine::Vec2 touch);

    Follow follow_;
    std::vector<Entry> entries_;
    int dragged_ = 0;
    engine::Vec2 offset_;
};

}  // namespace gloomberry
