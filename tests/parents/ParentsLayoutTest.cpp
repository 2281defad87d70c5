// Where the splash, the focus-area page and the catalogue put their nodes, against their
// layout factors at two frame shapes (16:9 and 4:3), sizes read from the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Store.h"
#include "kit/Language.h"
#include "kit/Screens.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace gloomberry::testing {
namespace {

using engine::Vec2;
using testsupport::atCentre;
using testsupport::expectLayoutAtEveryFrame;
using testsupport::LayoutRow;
using testsupport::LayoutView;

class PageLayout : public ScreenLayoutFixture {};

TEST_F(PageLayout, SplashPictureAtTheCentre) {
    const std::vector<LayoutRow> rows = {
        {"bg_splash", atCentre},
    };
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::splash);
        return dump();
    });
}

TEST_F(PageLayout, FocusAreaButtonsRoundTheCentre) {
    // In background widths and heights from the centre, each kept on screen.
    struct Offset {
        float x, y;
    };
    constexpr Offset kAreas[] = {{-0.18f, 0.322f}, {0.18f, 0.322f},   {0.306f, 0.0f},
                                 {0.18f, -0.322f}, {-0.18f, -0.322f}, {-0.306f, 0.0f}};
    std::vector<LayoutRow> rows = {
        {"background", atCentre},
    };
    for (int i = 0; i < 6; ++i) {
        const std::string name = "area_" + std::to_string(i + 1);
        rows.push_back({name, [=](const LayoutView& v) {
                            return v.onScreen(v.fromCentre("background", kAreas[i].x, kAreas[i].y),
                                              name);
                        }});
    }
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::focusAreas);
        return dump();
    });
}

TEST_F(PageLayout, CatalogueListUnderItsTitle) {
    // The background is centred, moved down on a short screen so that no more
    // of its top (the title) is cut than on a 1080 x 640 one. The list starts
    // a close button's height below the top, its entries 1.2 times their
    // pictures with a tenth of their height between them, centred; in each,
    // the Google Play button is 0.6 of its width in from the right and 0.85 of
    // its height up, the Amazon one 0.6 of its own width left of that.
    float scale = 1;
    const auto bottomOf = [](const LayoutView& v, const std::string& n) {
        return v.centre(n).y - v.h(n) / 2;
    };
    const auto storeButtons = [&](int entry) {
        const std::string e = "entry_" + std::to_string(entry);
        const std::string g = "googlePlay_" + std::to_string(entry);
        const std::string a = "amazon_" + std::to_string(entry);
        return std::vector<LayoutRow>{
            {g,
             [=](const LayoutView& v) {
                 return Vec2{v.centre(e).x + v.w(e) / 2 - 0.6f * v.w(g),
                             bottomOf(v, e) + 0.85f * v.h(g)};
             }},
            {a,
             [=](const LayoutView& v) {
                 return Vec2{v.centre(g).x - v.w(g) / 2 - 0.6f * v.w(a),
                             bottomOf(v, e) + 0.85f * v.h(a)};
             }},
        };
    };
    std::vector<LayoutRow> rows = {
        {"background",
         [&](const LayoutView& v) {
             const float h = v.h("background");
             const float cut = std::max(0.0f, (h - 640 / scale) / 2);
             return Vec2{v.W / 2, std::min(v.H / 2, v.H + cut - h / 2)};
         }},
        {"entry_1",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.H - v.h("close") - 1.1f * v.h("entry_1") + v.h("entry_1") / 2};
         }},
        {"entry_2",
         [](const LayoutView& v) {
             return Vec2{v.W / 2, v.centre("entry_1").y - 1.1f * v.h("entry_1")};
         }},
    };
    for (const LayoutRow& row : storeButtons(1)) rows.push_back(row);
    rows.push_back(storeButtons(2)[0]);  // entry 2 has no Amazon button
    expectLayoutAtEveryFrame(rows, [&](engine::Size frameSize) {
        open(frameSize, &Screens::catalogue);
        scale = director().getContentScaleFactor();
        return dump();
    });
}

// The store's line is the page's widest text: in German, on a 4:3 screen, it
// still lies between the screen's edges.
TEST_F(PageLayout, TheStoresLineFitsANarrowScreenInALongLanguage) {
    testsupport::TempFolder folder{"storeline"};
    launch({1024, 768});
    director().store().open(folder.str());  // a folder: the settings cannot be saved
    director().setLanguageOverride("de");
    Language::ensureLoaded();
    show(Screens::settings());
    frame();
    engine::Node* line = node("store_trouble");
    ASSERT_NE(line, nullptr);
    const engine::Rect box = line->getWorldBoundingBox();
    const float width = director().getVisibleSize().width;
    director().setLanguageOverride("");  // the catalogue is the process's: English again
    Language::ensureLoaded();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), width);
}

// A host that cannot switch full screen (a browser without the call, an
// Android activity, which always fills the screen) is offered no such switch;
// the other rows still stand on the page.
TEST_F(PageLayout, TheFullScreenSwitchOnlyWhereTheHostCanSwitch) {
    for (const bool can : {true, false}) {
        SCOPED_TRACE(can ? "can switch" : "cannot switch");
        hostAdds_ = [can](engine::Platform& p) { p.canGoFullScreen = can; };
        open({1280, 720}, Screens::settings);
        engine::Node* fullScreen = node("fullscreen");
        EXPECT_EQ(fullScreen != nullptr && fullScreen->isVisible(), can);
        for (const char* row : {"mute", "kiosk", "quiet"}) {
            engine::Node* n = node(row);
            ASSERT_NE(n, nullptr) << row;
            EXPECT_TRUE(n->isVisible()) << row;
        }
    }
}

}  // namespace
}  // namespace gloomberry::testing
