// The bold ring that KeyPlay draws around the target a key or a switch will
// tap: four corner pictures and four edge strips, so the ring keeps its
// thickness around a target of any size. It lies in the running scene above
// everything else, named "highlight_ring"; the dump adds "target", the name
// of the node it surrounds.
//
//     auto ring = HighlightRing::create("common/ring_corner.png", "common/ring_edge.png");
//     ring->surround(target->getWorldBoundingBox(), target->getName());
#pragma once

#include <array>
#include <string>

#include "engine/Sprite.h"

namespace engine {

class HighlightRing : public Node {
public:
    // corner: the top-left corner of the ring; edge: a short piece of its
    // left side, as wide as the corner, stretched along the side.
    static Ptr<HighlightRing> create(const std::string& corner, const std::string& edge);

    // Puts the ring just outside box (world coordinates) around the node called target.
    void surround(Rect box, std::string target);
    const std::string& target() const { return target_; }

protected:
    void describeContent(JsonObject& out) const override;

private:
    std::array<Sprite*, 4> corners_{};
    std::array<Sprite*, 4> edges_{};
    std::string target_;
    Rect box_;
};

}  // namespace engine
