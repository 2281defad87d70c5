// The focus-areas page: the picture and highlight of the selected area, the
// six buttons of the ring, and the way to the catalogue.
#include <string>

#include "engine/Sprite.h"
#include "parents/FocusAreasScene.h"
#include "tests/parents/ParentsFixture.h"

namespace gloomberry::testing {
namespace {

// Drives the focus-areas page by tapping its named nodes, then reads back the background's texture
// name and the highlights that can be seen. Each test calls launch() and then open(), which puts a
// fresh scene on and empties the trace, so the sounds and scene changes counted later come from
// the test's own taps.
class FocusAreasSceneTest : public ParentsFixture {
protected:
    void open() {
        show(FocusAreasScene::createScene());
        clearTrace();
    }

    std::string shownPicture() {
        // The cast gives null for a missing node or one that is no sprite, so the picture check
        // fails instead of reading through null.
        auto* bg = dynamic_cast<engine::Sprite*>(node("background"));
        return bg ? bg->textureName() : "";
    }

    // The numbers of the visible highlights, as one string ("2").
    std::string visibleHighlights() {
        // Digits are joined in rising order, so highlights 2 and 4 left on together would read
        // "24" and fail against "2".
        std::string shown;
        for (int n = 1; n <= 6; ++n)
            if (node("highlight_" + std::to_string(n))) shown += std::to_string(n);
        return shown;
    }
};

TEST_F(FocusAreasSceneTest, OpensOnAreaOneWhateverWasShownBefore) {
    launch();
    open();
    EXPECT_EQ(shownPicture(), "0_moreSection/bgs/bg_focusArea_1.png");
    EXPECT_EQ(visibleHighlights(), "1");
    tapNode("area_3");
    EXPECT_EQ(shownPicture(), "0_moreSection/bgs/bg_focusArea_3.png");
    // A second scene is made while area 3 is selected on the first, which shows that the selection
    // does not outlive its scene.
    open();
    EXPECT_EQ(shownPicture(), "0_moreSection/bgs/bg_focusArea_1.png");
    EXPECT_EQ(visibleHighlights(), "1");
}

TEST_F(FocusAreasSceneTest, TappingAreasFourFourTwoShowsAreaTwoWithThreeSounds) {
    launch();
    open();
    tapNode("area_4");
    EXPECT_EQ(visibleHighlights(), "4");
    tapNode("area_4");
    tapNode("area_2");
    EXPECT_EQ(shownPicture(), "0_moreSection/bgs/bg_focusArea_2.png");
    EXPECT_EQ(visibleHighlights(), "2");
    EXPECT_EQ(count(R"("op":"play","file":"audio/button.mp3")"), 3);
    EXPECT_EQ(runningClass(), "FocusAreasScene");
}

TEST_F(FocusAreasSceneTest, EveryAreaButtonShowsItsOwnArea) {
    launch();
    open();
    // Counting down makes the first tap leave area 1, where the page opens; counting up would
    // begin with a tap that changes nothing.
    for (int n : {6, 5, 4, 3, 2, 1}) {
        tapNode("area_" + std::to_string(n));
        EXPECT_EQ(shownPicture(), "0_moreSection/bgs/bg_focusArea_" + std::to_string(n) + ".png");
        EXPECT_EQ(visibleHighlights(), std::to_string(n));
    }
}

TEST_F(FocusAreasSceneTest, TheRingGoesClockwiseFromTheUpperLeftAroundTheCentre) {
    launch();
    open();
    const engine::Size visible = director().getVisibleSize();
    auto at = [&](int n) { return centreOf("area_" + std::to_string(n)); };
    const float cx = visible.width / 2, cy = visible.height / 2;
    EXPECT_LT(at(1).x, cx);
    // y grows upwards, so the upper areas have the larger y.
    EXPECT_GT(at(1).y, cy);
    EXPECT_GT(at(2).x, cx);
    EXPECT_GT(at(2).y, cy);
    EXPECT_GT(at(3).x, at(2).x);
    EXPECT_FLOAT_EQ(at(3).y, cy);
    EXPECT_GT(at(4).x, cx);
    EXPECT_LT(at(4).y, cy);
    EXPECT_LT(at(5).x, cx);
    EXPECT_LT(at(5).y, cy);
    EXPECT_LT(at(6).x, at(5).x);
    EXPECT_FLOAT_EQ(at(6).y, cy);
    for (int n = 1; n <= 6; ++n) {
        const engine::Rect button = node("area_" + std::to_string(n))->getWorldBoundingBox();
        // Only the selected area's highlight is visible, so the other five need anyNode(), which
        // finds hidden nodes too.
        const engine::Rect highlight =
            anyNode("highlight_" + std::to_string(n))->getWorldBoundingBox();
        EXPECT_EQ(highlight.center(), button.center()) << "highlight " << n << " off its button";
    }
}

TEST_F(FocusAreasSceneTest, MoreFadesToTheCatalogueInBlue) {
    launch();
    open();
    tapNode("more");
    EXPECT_NE(lastSceneChange().find(R"("class":"MoreAppsScene")"), std::string::npos);
    EXPECT_NE(lastSceneChange().find(R"("duration":1.0,"color":[0,165,249])"), std::string::npos)
        << lastSceneChange();
    EXPECT_EQ(count("audio/button.mp3"), 1);
    // Runs just past the one-second fade.
    runFor(1.1);
    EXPECT_EQ(runningClass(), "MoreAppsScene");
}

}  // namespace
}  // namespace gloomberry::testing
