// Reading the maze from the scene-graph dump alone, as a runner driver over
// `dump -` does: the corners of the lattice (from the boxes of the
// horizontal segments), the corridors a child sees (the visible segments),
// where rufo's head, the wolf heads still to tag, the gate and the exit
// marker are, and a shortest way along visible corridors between corners.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "tests/games/GameTestSupport.h"

namespace gloomberry::testing {

// Corner (r, k): row 1-4 from the top, boundary 0-3 from the left.
using Corner = std::pair<int, int>;

// A segment as the dump names it, with the two corners it joins.
struct MazeSegment {
    std::string name;
    Corner a, b;
    bool visible = false;
    engine::Rect box;
};

struct MazeMap {
    std::string scene;
    std::map<Corner, engine::Vec2> corners;
    std::vector<MazeSegment> segments;  // in the lattice's order
    engine::Rect head, gate, exit;
    int gateOpacity = 0;
    // Corners of the wolf heads not yet tagged (still fully opaque).
    std::vector<Corner> wolves;
    bool reward = false;

    static MazeMap read(const std::string& dump) {
        MazeMap m;
        const size_t s = dump.find("\"scene\":\"") + 9;
        m.scene = dump.substr(s, dump.find('"', s) - s);
        m.reward = dump.find("\"name\":\"smoke_screen\"") != std::string::npos;
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= 3; ++c) m.add(dump, "h_", r, c, {r, c - 1}, {r, c});
            if (r < 4)
                for (int k = 0; k <= 3; ++k) m.add(dump, "v_", r, k, {r, k}, {r + 1, k});
        }
        // A horizontal segment's ends are half its height in from its box's ends.
        for (const MazeSegment& seg : m.segments) {
            if (seg.name[0] != 'h') continue;
            const float half = seg.box.size.height / 2;
            m.corners[seg.a] = {seg.box.minX() + half, seg.box.midY()};
            m.corners[seg.b] = {seg.box.maxX() - half, seg.box.midY()};
        }
        const DumpNode head = DumpNode::read(dump, "rufo_head");
        const DumpNode gate = DumpNode::read(dump, "gate");
        m.head = head.box;
        m.gate = gate.box;
        m.gateOpacity = gate.opacity;
        m.exit = DumpNode::read(dump, "exit").box;
        for (int n = 1; n <= 5; ++n) {
            const DumpNode w = DumpNode::read(dump, "wolf_head_" + std::to_string(n));
            if (w.found && w.opacity == 255) m.wolves.push_back(m.nearest(w.box.center()));
        }
        return m;
    }

    Corner nearest(engine::Vec2 p) const {
        Corner best{0, 0};
        float bestDistance = 1e9f;
        for (const auto& [c, at] : corners) {
            const float d = std::hypot(at.x - p.x, at.y - p.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
        return best;
    }
    Corner headCorner() const { return nearest(head.center()); }
    Corner exitCorner() const { return nearest(exit.center()); }
    bool gateUp() const { return gateOpacity > 0; }
    bool underGate(Corner c) const { return gate.containsPoint(corners.at(c)); }

    // The corners of a shortest way from `from` to `to` along visible
    // segments, `from` first; empty if there is none. Corners in `avoid`
    // are not passed (the goal may be one of them).
    std::vector<Corner> route(Corner from, Corner to, const std::set<Corner>& avoid = {}) const {
        std::map<Corner, Corner> cameFrom;
        std::deque<Corner> open{from};
        cameFrom[from] = from;
        while (!open.empty()) {
            const Corner c = open.front();
            open.pop_front();
            if (c == to) break;
            for (const MazeSegment& s : segments) {
                if (!s.visible || (s.a != c && s.b != c)) continue;
                const Corner n = s.a == c ? s.b : s.a;
                if (cameFrom.count(n) || (avoid.count(n) && n != to)) continue;
                cameFrom[n] = c;
                open.push_back(n);
            }
        }
        if (!cameFrom.count(to)) return {};
        std::vector<Corner> way{to};
        while (way.back() != from) way.push_back(cameFrom[way.back()]);
        return {way.rbegin(), way.rend()};
    }

    // What a driver does next: the way to the nearest wolf still to tag
    // (never through the exit corner, nor through a corner under the gate
    // while it stands), or, once all are tagged and the gate has gone, the
    // way to the exit. Empty while waiting for the gate to fade.
    std::vector<Corner> nextWay() const {
        const Corner here = headCorner();
        if (wolves.empty()) return gateUp() ? std::vector<Corner>{} : route(here, exitCorner());
        std::set<Corner> avoid{exitCorner()};
        for (const auto& [c, at] : corners)
            if (underGate(c)) avoid.insert(c);
        std::vector<Corner> best;
        for (const Corner& w : wolves) {
            std::vector<Corner> way = route(here, w, avoid);
            if (!way.empty() && (best.empty() || way.size() < best.size())) best = std::move(way);
        }
        return best;
    }

private:
    void add(const std::string& dump, const char* prefix, int r, int i, Corner a, Corner b) {
        const std::string name = prefix + std::to_string(r) + "_" + std::to_string(i);
        const DumpNode n = DumpNode::read(dump, name);
        segments.push_back({name, a, b, n.visible, n.box});
    }
};

}  // namespace gloomberry::testing
