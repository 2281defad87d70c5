// Sheet frames drawn for real: a hand-made sheet with plain, rotated and
// trimmed frames (rotated ones whose sides differ by an odd number among them,
// as other packers make), written as a PNG and a frame list, loaded through the frame
// cache and drawn by the offscreen SDL renderer; every pixel of each sprite
// and its surroundings is compared with the picture the frame stands for.
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FrameList.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Image;
using engine::RectI;

constexpr Color4B kBackground{0, 0, 0, 255};

// A frame as the artist drew it: its untrimmed size, the trimmed part that
// holds pixels, and where (and whether turned) it sits in the sheet.
struct SheetFrame {
    const char* name;
    int sourceW, sourceH;
    RectI trim;  // inside the untrimmed picture, top-left origin
    int sheetX, sheetY;
    bool rotated;
};

const SheetFrame kFrames[] = {
    {"plain.png", 8, 6, {0, 0, 8, 6}, 0, 0, false},
    {"turned.png", 8, 6, {0, 0, 8, 6}, 10, 0, true},
    {"trimmed.png", 12, 10, {4, 3, 6, 4}, 20, 0, false},
    {"turned_trimmed.png", 12, 10, {1, 5, 6, 4}, 30, 0, true},
    // Sides differing by 3 and by 1, whole and trimmed: their quarter turn
    // has no whole-pixel centre.
    {"turned_odd.png", 7, 4, {0, 0, 7, 4}, 40, 0, true},
    {"turned_odd_trimmed.png", 11, 9, {2, 1, 5, 8}, 46, 0, true},
    {"turned_one.png", 6, 5, {0, 0, 6, 5}, 56, 0, true},
    {"turned_one_trimmed.png", 9, 9, {3, 2, 4, 3}, 40, 10, true},
};
constexpr int kFrameCount = static_cast<int>(std::size(kFrames));
constexpr int kSheetW = 64, kSheetH = 32;

// A distinct opaque colour for each pixel of each frame's trimmed picture.
Color4B pictureColor(int frame, int x, int y) {
    return {static_cast<std::uint8_t>(40 + 25 * x), static_cast<std::uint8_t>(40 + 40 * y),
            static_cast<std::uint8_t>(30 + 25 * frame), 255};
}

void put(Image& image, int x, int y, Color4B c) {
    std::uint8_t* p = image.pixel(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color4B get(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

Image makeSheet() {
    Image sheet(kSheetW, kSheetH);  // transparent where no frame is
    for (int f = 0; f < kFrameCount; ++f) {
        const SheetFrame& fr = kFrames[f];
        for (int y = 0; y < fr.trim.h; ++y) {
            for (int x = 0; x < fr.trim.w; ++x) {
                // Turned a quarter clockwise, the picture's left column
                // becomes the stored top row, read right to left.
                const int sx = fr.rotated ? fr.sheetX + (fr.trim.h - 1 - y) : fr.sheetX + x;
                const int sy = fr.rotated ? fr.sheetY + x : fr.sheetY + y;
                put(sheet, sx, sy, pictureColor(f, x, y));
            }
        }
    }
    return sheet;
}

std::string rectText(int x, int y, int w, int h) {
    std::ostringstream s;
    s << "{{" << x << "," << y << "},{" << w << "," << h << "}}";
    return s.str();
}

std::string makeFrameList() {
    std::string frames;
    for (const SheetFrame& f : kFrames) {
        frames += std::string("<key>") + f.name + "</key><dict><key>frame</key><string>" +
                  rectText(f.sheetX, f.sheetY, f.trim.w, f.trim.h) +
                  "</string><key>offset</key><string>{0,0}</string>" + "<key>rotated</key><" +
                  (f.rotated ? "true" : "false") + "/><key>sourceColorRect</key><string>" +
                  rectText(f.trim.x, f.trim.y, f.trim.w, f.trim.h) +
                  "</string><key>sourceSize</key><string>{" + std::to_string(f.sourceW) + "," +
                  std::to_string(f.sourceH) + "}</string></dict>";
    }
    // A frame reaching past the picture's edge, which the cache must refuse.
    frames += "<key>outside.png</key><dict><key>frame</key><string>{{60,0},{8,8}}</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
}

class SheetDrawingTest : public EngineTest {
protected:
    void configure(engine::Platform& platform) override {
        // Nearest texels: where every texel of a frame lands is checked pixel by pixel (the
        // sheets' extruded edges, which keep a filtered frame clean, are the asset test's).
        renderer_ = platform::SdlRenderer::createOffscreen(static_cast<int>(kViewWidth),
                                                           static_cast<int>(kViewHeight), {},
                                                           {.linearScaling = false});
        ASSERT_NE(renderer_, nullptr);
        platform.renderer = renderer_.get();
        platform.images = &sdlCodec_;
    }

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(sdlCodec_.writePng(makeSheet(), assets_.file("sheet.png")));
        assets_.write("sheet.plist", makeFrameList());
    }

    // Compares the drawn frame around a sprite whose untrimmed picture has its
    // lower-left corner at design (x, y), drawn at integer scale.
    ::testing::AssertionResult matches(const Image& shot, int f, int x, int y, int scale) {
        const SheetFrame& fr = kFrames[f];
        const int left = x, top = static_cast<int>(kViewHeight) - y - fr.sourceH * scale;
        int wrong = 0;
        std::ostringstream first;
        for (int sy = top - 2; sy < top + fr.sourceH * scale + 2; ++sy) {
            for (int sx = left - 2; sx < left + fr.sourceW * scale + 2; ++sx) {
                Color4B want = kBackground;
                const int ux = sx - left, uy = sy - top;  // in the scaled untrimmed picture
                if (ux >= 0 && uy >= 0) {
                    const int px = ux / scale - fr.trim.x, py = uy / scale - fr.trim.y;
                    if (px >= 0 && py >= 0 && px < fr.trim.w && py < fr.trim.h)
                        want = pictureColor(f, px, py);
                }
                const Color4B got = get(shot, sx, sy);
                if (!(got == want)) {
                    if (wrong++ < 3)
                        first << " (" << sx << "," << sy << "): got " << int(got.r) << ","
                              << int(got.g) << "," << int(got.b) << " want " << int(want.r) << ","
                              << int(want.g) << "," << int(want.b) << ";";
                }
            }
        }
        if (wrong == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << fr.name << ": " << wrong << " pixels differ;" << first.str();
    }

    std::unique_ptr<platform::SdlRenderer> renderer_;
    platform::SdlImageCodec sdlCodec_;
};

TEST_F(SheetDrawingTest, RotatedAndTrimmedFramesDrawAsTheirPictures) {
    LogRecorder log;
    ASSERT_EQ(director().frameCache().addSheet("sheet.plist", "sheet.png"), kFrameCount);
    EXPECT_EQ(log.count("outside.png"), 1);

    // Each frame twice: at scale 1 in a row at the bottom, at scale 3 above;
    // the lower-left corners of the untrimmed pictures.
    struct Place {
        int x, y, scale;
    };
    std::vector<Place> places;
    for (int i = 0; i < 2 * kFrameCount; ++i) {
        const bool large = i >= kFrameCount;
        const int column = i % kFrameCount;
        places.push_back(large ? Place{20 + 95 * (column % 4), 100 + 170 * (column / 4), 3}
                               : Place{20 + 40 * column, 20, 1});
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const SheetFrame& fr = kFrames[i % kFrameCount];
        engine::Sprite* s = layer()->add(engine::Sprite::createWithFrameName(fr.name));
        ASSERT_EQ(s->getContentSize(), engine::Size(fr.sourceW, fr.sourceH)) << fr.name;
        const float scale = static_cast<float>(places[i].scale);
        s->setScale(scale);
        s->setPosition(
            {places[i].x + fr.sourceW * scale / 2, places[i].y + fr.sourceH * scale / 2});
    }
    director().drawFrame();
    const Image shot = renderer_->readPixels();
    ASSERT_EQ(shot.width, static_cast<int>(kViewWidth));
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_TRUE(matches(shot, static_cast<int>(i % kFrameCount), places[i].x, places[i].y,
                            places[i].scale));
}

TEST_F(SheetDrawingTest, MissingFramesAndSheetsAreLoggedAndLeaveEmptySprites) {
    LogRecorder log;
    EXPECT_EQ(director().frameCache().addSheet("nothing.plist", "sheet.png"), 0);
    EXPECT_EQ(log.count("Missing asset: sheet \"nothing.plist\""), 1);
    ASSERT_EQ(director().frameCache().addSheet("sheet.plist", "sheet.png"), kFrameCount);
    auto s = engine::Sprite::createWithFrameName("nope.png");
    EXPECT_EQ(log.count("Missing asset: frame \"nope.png\""), 1);
    EXPECT_EQ(s->spriteFrame(), nullptr);
    EXPECT_EQ(s->getContentSize(), engine::Size(0, 0));
    layer()->addChild(s);
    director().drawFrame();
    EXPECT_EQ(director().lastFrameQuads(), 0);
}

}  // namespace
}  // namespace enginetest
