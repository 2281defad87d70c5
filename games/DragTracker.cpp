/*
 * Moves pieces with a finger and remembers where each belongs. Pieces are registered with add;
 * pieceAt finds the one under a touch, grab makes it the dragged piece, follow moves it with later
 * touches, and sendHome puts it back. Touches come in world coordinates and are converted to the
 * space of the piece's parent before positions are set.
 */
#include "games/DragTracker.h"

#include <cassert>
#include <cmath>

namespace gloomberry {
namespace {

// One axis of KeepDistance: the piece at distance from the finger on the side
// it lies on now; exactly under the finger it stays.
float keepDistance(float finger, float piece, float distance) {
    // With a distance of 20 and the piece at 80, a finger at 110 puts the piece at 90. A distance
    // of 0 puts it right under the finger.
    if (finger > piece) return finger - distance;
    if (finger < piece) return finger + distance;
    return piece;
}

}  // namespace

void DragTracker::add(int id, engine::Node* piece, float homeScale) {
    assert(id != 0 && piece && !find(id) && "DragTracker::add: a non-zero new id and a piece");
    // The piece's present position becomes its home, so place it before adding it or call setHome
    // afterwards.
    entries_.push_back({id, piece, piece->getPosition(), homeScale});
}

void DragTracker::setHome(int id, engine::Vec2 position, float scale) {
    Entry* e = find(id);
    assert(e && "DragTracker::setHome: unknown piece");
    e->home = position;
    e->homeScale = scale;
}

int DragTracker::pieceAt(engine::Vec2 touch, const std::function<bool(int)>& takes) const {
    for (const Entry& e : entries_) {
        // A given test replaces the visibility check entirely. Where pieces overlap, the one added
        // first wins; 0 means none, which is why ids can't be 0.
        const bool eligible = takes ? takes(e.id) : e.node->isVisible();
        if (eligible && fingerOver(*e.node, touch)) return e.id;
    }
    return 0;
}

void DragTracker::grab(int id, engine::Vec2 touch, int z) {
    Entry* e = find(id);
    assert(e && "DragTracker::grab: unknown piece");
    engine::Node& piece = *e->node;
    dragged_ = id;
    piece.setScale(1.0f);
    piece.setLocalZOrder(z);
    const engine::Vec2 finger = local(piece, touch);
    if (follow_ == Follow::Centred) {
        piece.setPosition(finger);
        return;
    }
    // The distance at touch-down; under the finger on an axis it is 0 there
    // (an earlier grab's distance must not carry over and pull the piece away).
    const engine::Vec2 at = piece.getPosition();
    // Measured after the scale change and without a sign, because keepDistance works out the side
    // anew at each move.
    offset_ = {std::fabs(finger.x - at.x), std::fabs(finger.y - at.y)};
}

void DragTracker::follow(engine::Vec2 touch) {
    Entry* e = find(dragged_);
    // With no piece grabbed the lookup fails, and the move is ignored.
    if (!e) return;
    engine::Node& piece = *e->node;
    const engine::Vec2 finger = local(piece, touch);
    if (follow_ == Follow::Centred) {
        piece.setPosition(finger);
        return;
    }
    const engine::Vec2 at = piece.getPosition();
    piece.setPosition(keepDistance(finger.x, at.x, offset_.x),
                      keepDistance(finger.y, at.y, offset_.y));
}

void DragTracker::sendHome(int id, int z) {
    Entry* e = find(id);
    assert(e && "DragTracker::sendHome: unknown piece");
    e->node->setPosition(e->home);
    e->node->setScale(e->homeScale);
    e->node->setLocalZOrder(z);
}

bool DragTracker::fingerOver(const engine::Node& target, engine::Vec2 touch) {
    return target.getWorldBoundingBox().containsPoint(touch);
}

engine::Node* DragTracker::piece(int id) const {
    const Entry* e = find(id);
    return e ? e->node : nullptr;
}

engine::Vec2 DragTracker::home(int id) const {
    const Entry* e = find(id);
    return e ? e->home : engine::Vec2{};
}

float DragTracker::homeScale(int id) const {
    const Entry* e = find(id);
    return e ? e->homeScale : 1.0f;
}

const DragTracker::Entry* DragTracker::find(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

DragTracker::Entry* DragTracker::find(int id) {
    // Casting const away is allowed here, since this overload is called on a non-const tracker
    // that owns the entry.
    return const_cast<Entry*>(static_cast<const DragTracker*>(this)->find(id));
}

engine::Vec2 DragTracker::local(const engine::Node& piece, engine::Vec2 touch) {
    const engine::Node* parent = piece.getParent();
    return parent ? parent->convertToNodeSpace(touch) : touch;
}

}  // namespace gloomberry
