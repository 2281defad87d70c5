// Labels are rasterised at the output's scale (the font size times the view's
// design-to-frame factor) and laid out as at the design scale: the content
// size and the dump do not move with the frame, only the drawn picture's
// pixels do. A fake rasterizer makes pictures whose size follows the request,
// so the test sees exactly what was asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/SceneDump.h"
#include "engine/View.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Glyphs 0.5 em wide, lines 1.25 em tall; a box width wraps the text into
// as many lines as it needs. extraLineAbove: from this font size up the text
// wraps into one more line (hinting that widens it at large sizes).
class FakeFonts : public engine::FontRasterizer {
public:
    std::optional<engine::Image> render(const engine::TextRequest& r) override {
        requests.push_back(r);
        const int size = static_cast<int>(std::lround(r.fontSize));
        const int textWidth = static_cast<int>(r.text.size()) * size / 2;
        int lines = 1;
        if (r.boxWidth > 0)
            lines = std::max(1, static_cast<int>(std::ceil(textWidth / r.boxWidth)));
        if (extraLineAbove > 0 && r.fontSize >= extraLineAbove) ++lines;
        const int w = r.boxWidth > 0 ? static_cast<int>(std::lround(r.boxWidth)) : textWidth;
        const int h =
            r.boxHeight > 0 ? static_cast<int>(std::lround(r.boxHeight)) : lines * size * 5 / 4;
        return engine::Image(w, h);
    }
    std::vector<engine::TextRequest> requests;
    float extraLineAbove = 0;
};

class LabelScaleTest : public enginetest::EngineTest {
protected:
    void configure(engine::Platform& platform) override {
        platform.fonts = &fonts_;
        platform.renderer = &renderer_;
    }
    void SetUp() override {
        EngineTest::SetUp();
        writePicture("fonts/Test.ttf", 1, 1);  // any file: the fake opens nothing
    }
    // The frame at `factor` times the design size (800 x 600).
    void frameAt(float factor) {
        director().view().setFrameSize(
            {enginetest::kViewWidth * factor, enginetest::kViewHeight * factor});
    }
    engine::Label* addLabel(const std::string& text, float size, engine::Size box = {}) {
        auto label = engine::Label::createWithTTF(text, "fonts/Test.ttf", size, box);
        engine::Label* raw = label.get();
        layer()->addChild(std::move(label));
        return raw;
    }
    void draw() { director().drawFrame(); }

    FakeFonts fonts_;
    enginetest::NullRenderer renderer_{3200, 2400};
};

TEST_F(LabelScaleTest, RasterisedAtTheOutputScaleLaidOutAtTheDesignScale) {
    // factor, the picture's pixel size of "Boo!" at 40 (80 x 50 at the design scale)
    struct Case {
        float factor;
        float rasterScale;
        int width, height;
    };
    constexpr Case kCases[] = {
        {1.0f, 1.0f, 80, 50},    // the design scale: one picture, no second one
        {1.005f, 1.0f, 80, 50},  // within a hundredth: not rasterised again
        {2.0f, 2.0f, 160, 100},  // a device pixel ratio of 2
        {3.0f, 3.0f, 240, 150},  // and of 3
        {4.8f, 4.8f, 384, 240},  // 3840 wide at 800 design units
        {0.6f, 0.6f, 48, 30},    // a frame smaller than the design
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE("factor " + std::to_string(c.factor));
        frameAt(c.factor);
        fonts_.requests.clear();
        engine::Label* label = addLabel("Boo!", 40);
        EXPECT_FLOAT_EQ(label->rasterScale(), c.rasterScale);
        ASSERT_TRUE(label->texture());
        EXPECT_EQ(label->texture()->width(), c.width);
        EXPECT_EQ(label->texture()->height(), c.height);
        // The layout is the design-scale picture's whatever the frame.
        EXPECT_EQ(label->getContentSize(), (engine::Size{80, 50}));
        EXPECT_EQ(fonts_.requests.front().fontSize, 40);
        EXPECT_EQ(fonts_.requests.size(), c.rasterScale == 1 ? 1u : 2u);
        label->removeFromParent();
    }
}

TEST_F(LabelScaleTest, AWindowThatChangesScaleGetsTheTextAgainAtItsNewScale) {
    engine::Label* label = addLabel("Settings", 30, {200, 0});
    const engine::Size layout = label->getContentSize();
    const std::string dumped = engine::dumpNode(*label);
    frameAt(3);
    draw();
    EXPECT_FLOAT_EQ(label->rasterScale(), 3);
    EXPECT_EQ(fonts_.requests.back().fontSize, 90);
    EXPECT_EQ(fonts_.requests.back().boxWidth, 600);  // the wrapping box scales with the font
    EXPECT_EQ(label->texture()->width(), 600);
    const size_t asked = fonts_.requests.size();
    draw();  // the same scale: nothing rasterised again
    EXPECT_EQ(fonts_.requests.size(), asked);
    frameAt(1);
    draw();
    EXPECT_FLOAT_EQ(label->rasterScale(), 1);
    EXPECT_EQ(label->texture()->width(), 200);
    EXPECT_EQ(label->getContentSize(), layout);
    EXPECT_EQ(engine::dumpNode(*label), dumped);
}

TEST_F(LabelScaleTest, ANewBoxOrAlignmentRendersTheTextAgainAtBothScales) {
    frameAt(2);
    engine::Label* label = addLabel("Boo!", 40);
    fonts_.requests.clear();
    label->setDimensions({200, 60});
    EXPECT_EQ(label->getContentSize(), (engine::Size{200, 60}));
    ASSERT_EQ(fonts_.requests.size(), 2u) << "the design picture and the one drawn";
    EXPECT_EQ(fonts_.requests.back().boxWidth, 400);
    EXPECT_EQ(fonts_.requests.back().boxHeight, 120);
    EXPECT_EQ(label->texture()->width(), 400);

    fonts_.requests.clear();
    label->setAlignment(engine::TextHAlign::Right, engine::TextVAlign::Bottom);
    ASSERT_EQ(fonts_.requests.size(), 2u);
    for (const engine::TextRequest& r : fonts_.requests) {
        EXPECT_EQ(r.hAlign, engine::TextHAlign::Right);
        EXPECT_EQ(r.vAlign, engine::TextVAlign::Bottom);
        EXPECT_EQ(r.text, "Boo!");
    }
    EXPECT_EQ(label->getContentSize(), (engine::Size{200, 60})) << "the box stays";
}

TEST_F(LabelScaleTest, TheScaleStopsWhereTheTextureWouldOutgrowTheRenderer) {
    frameAt(16);                                                // 12800 x 9600
    engine::Label* label = addLabel(std::string(40, 'a'), 20);  // 400 x 25 at the design scale
    EXPECT_GT(label->rasterScale(), 9);
    EXPECT_LE(label->texture()->width(), engine::Label::kMaxRasterSide);
    EXPECT_EQ(label->getContentSize(), (engine::Size{400, 25}));
}

TEST_F(LabelScaleTest, ATextThatWrapsOtherwiseAtTheLargerSizeKeepsItsDesignPicture) {
    fonts_.extraLineAbove = 60;
    frameAt(2);
    engine::Label* label = addLabel("Quiet when hidden", 40, {300, 0});
    EXPECT_FLOAT_EQ(label->rasterScale(), 1);
    EXPECT_EQ(label->texture()->height(), label->getContentSize().height);
    // Refused once, the larger picture is not asked for again at every frame.
    const size_t asked = fonts_.requests.size();
    draw();
    draw();
    EXPECT_EQ(fonts_.requests.size(), asked);
}

TEST_F(LabelScaleTest, AnEmptyTextTakesNoRoom) {
    frameAt(2);
    EXPECT_EQ(addLabel("", 40)->getContentSize(), (engine::Size{0, 0}));
}

}  // namespace
