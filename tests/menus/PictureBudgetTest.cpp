// The picture cache's byte budget on the real screens: with a budget of
// nothing, every picture no scene holds is released when its scene goes, so
// a screen shown again reads and decodes its pictures anew. It must look and
// behave exactly as with every picture kept.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

struct Visit {
    std::string screen;
    std::uint64_t pixels = 0;  // hash of the frame drawn there
    std::string dump;
};

struct Tour {
    std::vector<Visit> visits;
    std::vector<std::string> trace;
    std::uint64_t evictions = 0;
    size_t heldAtEnd = 0;
};

class PictureBudget : public SceneFixture {
protected:
    std::uint64_t frameHash() {
        director().drawFrame();
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint8_t b : renderer_->readPixels().rgba) h = (h ^ b) * 1099511628211ull;
        return h;
    }
    void visit(Tour& t) { t.visits.push_back({screenName(), frameHash(), dump()}); }

    // The main menu, the picker, the theme picker, the picker again, the
    // theme picker again, and the door room; a frame drawn every frame, as
    // in a window, so each change readies and draws as it would there.
    Tour tour(size_t budget) {
        launch();
        director().textureCache().setByteBudget(budget);
        clearTrace();
        Tour t;
        const auto run = [this](double seconds) {
            const double until = director().totalTime() + seconds - 1e-9;
            while (director().totalTime() < until) {
                frame();
                director().drawFrame();
            }
        };
        run(1.6);
        visit(t);
        tapNode("play");
        run(3.6);
        visit(t);
        for (int again = 0; again < 2; ++again) {
            tapNode("game_2");
            run(2.1);
            visit(t);
            tapNode("back");
            run(1.1);
            visit(t);
        }
        tapNode("door");
        run(1.9);
        visit(t);
        t.trace = trace_;
        t.evictions = director().textureCache().evictions();
        t.heldAtEnd = director().textureCache().byteSize();
        return t;
    }
};

TEST_F(PictureBudget, ScreensShownAgainAfterTheirPicturesWentLookAndBehaveTheSame) {
    const Tour kept = tour(SIZE_MAX);
    const Tour released = tour(0);
    EXPECT_EQ(kept.evictions, 0u);
    EXPECT_GT(released.evictions, 20u) << "the budget released nothing";
    EXPECT_LT(released.heldAtEnd, kept.heldAtEnd);

    const std::vector<std::string> screens = {
        "MainMenuScene",  "SelectionScene",       "Game02SelectionScene",
        "SelectionScene", "Game02SelectionScene", "SelectionScene",
        "DoorScene"};
    ASSERT_EQ(kept.visits.size(), screens.size());
    ASSERT_EQ(released.visits.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        SCOPED_TRACE(screens[i] + " (visit " + std::to_string(i) + ")");
        EXPECT_EQ(kept.visits[i].screen, screens[i]);
        EXPECT_EQ(released.visits[i].screen, screens[i]);
        EXPECT_EQ(released.visits[i].pixels, kept.visits[i].pixels);
        EXPECT_EQ(released.visits[i].dump, kept.visits[i].dump);
    }
    EXPECT_EQ(released.trace, kept.trace);
}

}  // namespace
}  // namespace gloomberry::testing
