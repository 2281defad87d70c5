// A scene's layout checked against its own formulas: each row names a node
// and where the layout puts its centre, written from the visible size and the
// boxes of other nodes as the dump reports them (so pictures of any size or
// content scale keep the check true). A centre off by more than half a design
// unit fails, with the node's name.
//
//     expectLayout(dump(), {
//         {"hat_2", [](const LayoutView& v) { return Vec2{v.W / 2, v.H / 2 - 0.55f * v.h("hat_2")};
//         }},
//     });
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/support/DumpReader.h"

namespace testsupport {

// The two frame shapes every layout table is checked at: 16:9 and 4:3.
inline constexpr engine::Size kLayoutFrames[] = {{1280, 720}, {1024, 768}};

class LayoutView {
public:
    explicit LayoutView(const Dump& dump)
        : W(dump.visibleWidth), H(dump.visibleHeight), dump_(dump) {}

    const float W;
    const float H;

    // The first node of that name in drawing order, shown or not.
    const DumpNode* find(const std::string& name) const { return dump_.find(name); }
    engine::Vec2 centre(const std::string& name) const {
        const DumpNode* n = need(name);
        return n ? engine::Vec2{n->centreX(), n->centreY()} : engine::Vec2{};
    }
    float w(const std::string& name) const {
        const DumpNode* n = need(name);
        return n ? n->w : 0;
    }
    float h(const std::string& name) const {
        const DumpNode* n = need(name);
        return n ? n->h : 0;
    }
    // (W/2 + a × w, H/2 + b × h) of the named node's box: the scenes' usual
    // placement in factors of a background.
    engine::Vec2 fromCentre(const std::string& box, float a, float b) const {
        return {W / 2 + a * w(box), H / 2 + b * h(box)};
    }

    // centre moved until the named node's box lies wholly on screen, as
    // SceneKit::keepOnScreen moves a control.
    engine::Vec2 onScreen(engine::Vec2 c, const std::string& name) const {
        const float hw = w(name) / 2, hh = h(name) / 2;
        return {std::clamp(c.x, hw, std::max(hw, W - hw)),
                std::clamp(c.y, hh, std::max(hh, H - hh))};
    }

private:
    const DumpNode* need(const std::string& name) const {
        const DumpNode* n = find(name);
        if (!n) ADD_FAILURE() << "no node named " << name << " in the dump of " << dump_.scene;
        return n;
    }

    const Dump& dump_;
};

// The centre of the visible area, for a row whose node sits there.
inline engine::Vec2 atCentre(const LayoutView& v) {
    return {v.W / 2, v.H / 2};
}

struct LayoutRow {
    std::string node;
    std::function<engine::Vec2(const LayoutView&)> centre;
};

inline constexpr float kLayoutTolerance = 0.5f;  // design units

inline void expectLayout(const std::string& dumpJson, const std::vector<LayoutRow>& rows) {
    const std::optional<Dump> dump = readDump(dumpJson);
    ASSERT_TRUE(dump.has_value()) << "the dump does not read";
    const LayoutView view(*dump);
    for (const LayoutRow& row : rows) {
        const DumpNode* n = view.find(row.node);
        if (!n) {
            ADD_FAILURE() << "no node named " << row.node << " in the dump of " << dump->scene;
            continue;
        }
        const engine::Vec2 want = row.centre(view);
        EXPECT_NEAR(n->centreX(), want.x, kLayoutTolerance)
            << row.node << " x, visible " << view.W << " x " << view.H;
        EXPECT_NEAR(n->centreY(), want.y, kLayoutTolerance)
            << row.node << " y, visible " << view.W << " x " << view.H;
    }
}

// The rows checked at each layout frame shape, failures naming the shape;
// openAt(frameSize) opens the screen there and returns its dump.
template <class OpenAt>
void expectLayoutAtEveryFrame(const std::vector<LayoutRow>& rows, OpenAt openAt) {
    for (engine::Size frameSize : kLayoutFrames) {
        SCOPED_TRACE(::testing::Message() << frameSize.width << " x " << frameSize.height);
        expectLayout(openAt(frameSize), rows);
    }
}

}  // namespace testsupport
