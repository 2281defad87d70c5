#include "engine/HighlightRing.h"

#include <algorithm>

#include "engine/Json.h"

namespace engine {
namespace {

// Sides in the order the pictures turn clockwise: left (the pictures as
// drawn), top, right, bottom.
constexpr float kTurns[4] = {0, 90, 180, 270};

}  // namespace

Ptr<HighlightRing> HighlightRing::create(const std::string& corner, const std::string& edge) {
    auto ring = std::make_shared<HighlightRing>();
    ring->setName("highlight_ring");
    for (int i = 0; i < 4; ++i) {
        ring->corners_[static_cast<size_t>(i)] = ring->add(Sprite::create(corner));
        ring->edges_[static_cast<size_t>(i)] = ring->add(Sprite::create(edge));
        ring->corners_[static_cast<size_t>(i)]->setRotation(kTurns[i]);
        ring->edges_[static_cast<size_t>(i)]->setRotation(kTurns[i]);
    }
    return ring;
}

void HighlightRing::describeContent(JsonObject& out) const {
    out.add("target", target_);
}

void HighlightRing::surround(Rect box, std::string target) {
    target_ = std::move(target);
    if (box == box_) return;
    box_ = box;
    const float c = std::max(1.0f, corners_[0]->getContentSize().width);
    const float e = std::max(1.0f, edges_[0]->getContentSize().height);
    // The band lies in the outer half of the corner picture: a quarter of it
    // outside the box keeps the ring off the target's own outline.
    const float out = c / 4;
    // At least one edge picture between the corners: squeezed thinner, its
    // filtered ends would show as a seam across the band.
    const float w = std::max(box.size.width + 2 * out, 2 * c + e);
    const float ht = std::max(box.size.height + 2 * out, 2 * c + e);
    setContentSize({w, ht});
    setAnchorPoint({0.5f, 0.5f});
    setPosition(box.center());
    // The pieces in the ring's own coordinates, its lower-left corner at (0, 0).
    const float x0 = 0, y0 = 0, x1 = w, y1 = ht;
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2, h = c / 2;
    const Vec2 cornerAt[4] = {
        {x0 + h, y1 - h}, {x1 - h, y1 - h}, {x1 - h, y0 + h}, {x0 + h, y0 + h}};
    const Vec2 edgeAt[4] = {{x0 + h, my}, {mx, y1 - h}, {x1 - h, my}, {mx, y0 + h}};
    const float length[4] = {y1 - y0 - 2 * c, x1 - x0 - 2 * c, y1 - y0 - 2 * c, x1 - x0 - 2 * c};
    for (size_t i = 0; i < 4; ++i) {
        corners_[i]->setPosition(cornerAt[i]);
        edges_[i]->setPosition(edgeAt[i]);
        // Two units into either corner: the filtered last texels of both
        // pictures are see-through, and would show a seam where they meet.
        edges_[i]->setScaleY((length[i] + 4) / e);
        edges_[i]->setVisible(length[i] > 0);
    }
}

}  // namespace engine
