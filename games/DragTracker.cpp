#include "games/DragTracker.h"

namespace gloomberry {

void DragTracker::grab(int n, engine::Node* piece, engine::Vec2 at, int z) {
    dragged_ = n;
    piece_ = piece;
    piece_->setLocalZOrder(z);
    follow(at);
}

void DragTracker::follow(engine::Vec2 at) {
    if (!piece_) return;
    piece_->setScale(1.0f);
    piece_->setPosition(at);
}

int DragTracker::release() {
    const int n = dragged_;
    dragged_ = 0;
    piece_ = nullptr;
    return n;
}

}  // namespace gloomberry
