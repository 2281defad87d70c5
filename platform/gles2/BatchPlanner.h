// Which draw call each quad of a frame goes out in. Quads arrive in drawing
// order, each with its state (texture, blending, clip) and the pixels it may
// touch. A quad joins the latest call of its state unless a quad of a call
// made after that one touches a pixel it touches: quads that share no pixel
// can be drawn in either order with the same result, so only overlapping
// quads keep their order, and a picture's quads interleaved with other
// pictures' (labels between bars, rows of switches) still go out in one call.
// The search looks back a bounded number of calls, and into the quads of a
// call only when its bounds overlap and it holds few, so a quad costs the
// same however long the frame's list of calls grows.
//
//     BatchPlanner plan(8192);
//     const size_t call = plan.place({texture, opaque, clip}, {x0, y0, x1, y1});
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class BatchPlanner {
public:
    // What a draw call sets once for all its quads.
    struct State {
        std::uint32_t texture = 0;
        bool opaque = false;  // drawn unblended
        int clip = -1;        // the frame's clip rectangle, by index; -1: none
        constexpr bool operator==(const State&) const = default;
    };
    // The pixels a quad may touch: columns x0 to x1 - 1, rows y0 to y1 - 1 (empty: none).
    struct Box {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool overlaps(const Box& o) const {
            return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
        }
    };

    // How many calls back a quad may join one: with 1, only the last call (quads in the order
    // drawn, a call broken at every change of state).
    static constexpr size_t kLookBack = 64;
    // A call whose bounds overlap a quad is searched quad by quad up to this many quads (walls
    // of a maze); a larger one is taken to overlap it.
    static constexpr size_t kQuadsSearched = 32;

    explicit BatchPlanner(size_t maxQuadsPerCall, size_t lookBack = kLookBack)
        : maxQuads_(maxQuadsPerCall), lookBack_(lookBack < 1 ? 1 : lookBack) {}

    // The call the quad goes out in (an index into the frame's calls, in drawing order); a new
    // one at the end when no earlier call can take it.
    size_t place(const State& state, const Box& box);
    size_t calls() const { return calls_.size(); }
    const State& state(size_t call) const { return calls_[call].state; }
    size_t quads(size_t call) const { return calls_[call].quads; }
    // The frame's calls went out: a new list begins.
    void clear() {
        calls_.clear();
        boxes_.resize(1);
    }

private:
    struct Call {
        State state;
        Box bounds;  // of every quad in the call
        size_t quads = 0;
        size_t firstBox = 0;  // its quads' boxes in boxes_, while it has at most kQuadsSearched
        size_t lastBox = 0;   // the last of them (each box links to the call's next)
    };
    struct Linked {
        Box box;
        size_t next = 0;  // 0: the call's last
    };
    bool covers(const Call& call, const Box& box) const;
    size_t maxQuads_;
    size_t lookBack_;
    std::vector<Call> calls_;
    // Index 0 is a sentinel, so that 0 ends a call's chain.
    std::vector<Linked> boxes_{Linked{}};
};

}  // namespace platform
