// Pictures of the two pages at both display sizes, for people to look at
// (written to $GLOOMBERRY_SHOTS when set, else to the test's temporary
// folder), and the one thing a picture can prove: the list draws nothing
// outside its view, so the bands above and below it show the background.
#include <cstdlib>
#include <string>

#include "parents/FocusAreasScene.h"
#include "parents/MoreAppsScene.h"
#include "tests/parents/ParentsFixture.h"

namespace gloomberry::testing {
namespace {

class ScreenshotTest : public ParentsFixture {
protected:
    std::string shotPath(const std::string& name, engine::Size frameSize) {
        const char* dir = std::getenv("GLOOMBERRY_SHOTS");
        return (dir ? std::string(dir) : dir_) + "/" + name + "_" +
               std::to_string(static_cast<int>(frameSize.width)) + ".png";
    }

    engine::Color4B pixelAt(const engine::Image& image, engine::Vec2 design) {
        const engine::Vec2 p = pixel(design);
        const std::uint8_t* c = image.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
        return {c[0], c[1], c[2], c[3]};
    }
};

TEST_F(ScreenshotTest, FocusAreasEachAreaAtBothSizes) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        launch(frameSize);
        show(FocusAreasScene::createScene());
        for (int n = 1; n <= FocusAreasScene::kAreas; ++n) {
            tapNode("area_" + std::to_string(n));
            EXPECT_TRUE(shot(shotPath("focus_area_" + std::to_string(n), frameSize)));
        }
    }
}

TEST_F(ScreenshotTest, CatalogueMidScrollDrawsNothingInTheBands) {
    for (const engine::Size frameSize : {engine::Size{1280, 720}, engine::Size{2048, 1152}}) {
        launch(frameSize);
        show(MoreAppsScene::createScene());
        EXPECT_TRUE(shot(shotPath("catalogue_top", frameSize)));
        // Half a cell up: entry 1 is cut by the top edge of the view.
        const engine::Rect view = table()->getWorldBoundingBox();
        const float half = node("cell_1")->getContentSize().height / 2;
        down({view.minX() + 40, view.midY()});
        for (int i = 1; i <= 30; ++i) {
            frame();
            move({view.minX() + 40, view.midY() + half * static_cast<float>(i) / 30});
        }
        runFor(0.3);
        up({view.minX() + 40, view.midY() + half});
        runFor(0.5);
        EXPECT_TRUE(shot(shotPath("catalogue_mid", frameSize)));
        const engine::Image withList = renderer_->readPixels();
        const engine::Rect cut = node("entry_1")->getWorldBoundingBox();
        ASSERT_GT(cut.maxY(), view.maxY()) << "entry 1 should stand out of the view's top";

        table()->setVisible(false);
        director().drawFrame();
        const engine::Image without = renderer_->readPixels();
        const engine::Vec2 aboveView{cut.midX(), (view.maxY() + cut.maxY()) / 2};
        const engine::Vec2 inView{cut.midX(), view.maxY() - 10};
        const engine::Color4B a = pixelAt(withList, aboveView), b = pixelAt(without, aboveView);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "the list draws above its view";
        const engine::Color4B c = pixelAt(withList, inView), d = pixelAt(without, inView);
        EXPECT_FALSE(c.r == d.r && c.g == d.g && c.b == d.b)
            << "the list draws nothing in its view";

        table()->setVisible(true);
        bringIntoView(10);
        EXPECT_TRUE(shot(shotPath("catalogue_end", frameSize)));
    }
}

}  // namespace
}  // namespace gloomberry::testing
