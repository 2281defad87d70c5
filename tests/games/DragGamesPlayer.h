// What a child does next in the two drag games, decided from the scene-graph
// dump alone (the JSON the runner prints), so that an in-process driver and a
// driver over the runner's line protocol play alike. The drag-and-drop player
// takes the piece in the holder to the silhouette of the same picture; the
// sticker player takes a sticker off the strip to a place of its own on the
// picture, and taps the camera once it shows.
//
//     VisitWatcher visit("Game05Scene");
//     if (visit.observe(json))
//         if (auto move = nextDragAndDropMove(json)) ... drag move->from to move->to
#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {

struct DragMove {
    bool tap = false;  // a tap at from; otherwise a drag from from to to
    engine::Vec2 from;
    engine::Vec2 to;
};

inline std::optional<DragMove> nextDragAndDropMove(const std::string& json) {
    const DumpNode holder = DumpNode::read(json, "holder");
    if (!holder.visible) return std::nullopt;
    for (int n = 1; n <= 8; ++n) {
        const DumpNode piece = DumpNode::read(json, "piece_" + std::to_string(n));
        if (!piece.visible || !holder.box.containsPoint(piece.centre())) continue;
        // Its silhouette shows the same picture, ending in _1 instead of _2.
        std::string outline = piece.texture;
        outline.replace(outline.size() - 5, 1, "1");
        for (int m = 1; m <= 8; ++m) {
            const DumpNode s = DumpNode::read(json, "silhouette_" + std::to_string(m));
            if (s.visible && s.texture == outline)
                return DragMove{false, piece.centre(), s.centre()};
        }
    }
    return std::nullopt;
}

inline std::optional<DragMove> nextStickerMove(const std::string& json) {
    const DumpNode camera = DumpNode::read(json, "camera");
    if (camera.visible) return DragMove{true, camera.centre(), camera.centre()};
    const DumpNode holder = DumpNode::read(json, "holder");
    for (int slot = 1; slot <= 7; ++slot) {
        const DumpNode sticker = DumpNode::read(json, "sticker_" + std::to_string(slot));
        if (!holder.box.containsPoint(sticker.centre())) continue;
        const engine::Vec2 to{holder.box.minX() + holder.box.size.width * slot / 8,
                              holder.box.maxY() + (slot % 2 ? 100.0f : 250.0f)};
        return DragMove{false, sticker.centre(), to};
    }
    return std::nullopt;
}

// Follows a visit through its dumps: the levels seen, and whether it is time
// to play (the game is on, not in its reward, and a new level has finished
// fading in: no touch counts during a fade, so a child waits for it).
class VisitWatcher {
public:
    explicit VisitWatcher(std::string game) : game_(std::move(game)) {}

    bool observe(const std::string& json) {
        on_ = dumpScene(json) == game_;
        const double t = dumpNumber(json, "\"scene\"", "t");
        const bool reward = DumpNode::read(json, "smoke_screen").found;
        if (inReward_ && !reward && on_) {
            levels_ += 1;
            fadedInAt_ = t + 1.0;
        }
        inReward_ = reward;
        return on_ && !reward && t >= fadedInAt_;
    }

    bool on() const { return on_; }
    int levels() const { return levels_; }

private:
    std::string game_;
    bool on_ = true;
    bool inReward_ = false;
    int levels_ = 1;
    double fadedInAt_ = 0;
};

}  // namespace gloomberry::testing
