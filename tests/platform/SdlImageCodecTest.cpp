/*
 * Checks that the image codec hands back exactly the pixels it was given and returns nothing for
 * bytes it cannot decode. A computed picture from sample() is written as PNG and read back,
 * encoded as WebP in memory, cut short or scrambled into broken inputs, or painted onto SDL
 * surfaces of several pixel layouts. The fixture collects the codec's log lines, so tests can also
 * require silence on success or a line for each refused write. The layout test takes SDL's own
 * conversion of the same file as its reference instead of the painted picture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/SdlImageCodec.h"
#include "tests/support/WebPFile.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so the failure shows in the
// caller's size check or decode.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every channel varies independently, alpha included, with colour kept under
// fully transparent pixels, so a premultiplying or channel-swapping codec shows.
engine::Image sample(int width = 5, int height = 3) {
    engine::Image image(width, height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(40 * x + 3);
            p[1] = static_cast<std::uint8_t>(70 * y + 5);
            p[2] = static_cast<std::uint8_t>(250 - 30 * x);
            // At the default 5x3 the alphas run in steps of 17 from 0 at (0, 0) to 238 at (4, 2),
            // so no pixel is opaque. Larger pictures wrap round at 256: in a 7x5 one, (6, 4) gives
            // 26 * 17 = 442, stored as 186.
            p[3] = static_cast<std::uint8_t>((x + 5 * y) * 17);
        }
    }
    return image;
}

class SdlImageCodecTest : public ::testing::Test {
protected:
    // The directory is not private to a test, so each test needs file names of its own to run
    // beside the others.
    std::string path(const std::string& name) const { return ::testing::TempDir() + name; }
    std::vector<std::string> log_;
    // The bytes decode to exactly the original's pixels.
    void expectDecodesTo(const std::vector<std::uint8_t>& bytes, const engine::Image& original) {
        const std::optional<engine::Image> decoded = codec_.decode(bytes);
        // This leaves only the helper, not the test that called it; it is here so that the lines
        // below do not read an empty optional.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, original.width);
        EXPECT_EQ(decoded->height, original.height);
        EXPECT_EQ(decoded->rgba, original.rgba);
    }
    // Declared after log_, which its callback writes to: members are built in order and destroyed
    // in reverse, so the log outlives the codec.
    platform::SdlImageCodec codec_{[this](const std::string& line) { log_.push_back(line); }};
};

TEST_F(SdlImageCodecTest, PngRoundTripKeepsEveryPixel) {
    const engine::Image original = sample();
    ASSERT_TRUE(codec_.writePng(original, path("roundtrip.png")));
    const std::vector<std::uint8_t> bytes = readFile(path("roundtrip.png"));
    ASSERT_GT(bytes.size(), 8u);
    // A PNG file starts with a byte outside ASCII and then these three letters; the size check
    // above keeps the iterators inside the data.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    expectDecodesTo(bytes, original);
    EXPECT_TRUE(log_.empty());
}

// The pack's pictures: lossless WebP, with and without alpha (stored then
// without it), colours under clear pixels kept.
TEST_F(SdlImageCodecTest, LosslessWebPKeepsEveryPixel) {
    ASSERT_TRUE(codec_.readsWebP()) << "this SDL_image reads no WebP: the pack does not load";
    engine::Image opaque = sample(9, 4);
    // Alpha is the fourth byte of each pixel. With all of them at 255 the encoder may leave alpha
    // out, and decoding must then bring 255 back.
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    for (const engine::Image& original : {sample(), opaque}) {
        const std::vector<std::uint8_t> bytes = testsupport::losslessWebP(original);
        ASSERT_FALSE(bytes.empty());
        expectDecodesTo(bytes, original);
    }
    EXPECT_TRUE(log_.empty());
}

TEST_F(SdlImageCodecTest, GarbageAndTruncatedBytesGiveNothing) {
    // Big enough that the cuts below fall inside the compressed pixel data.
    ASSERT_TRUE(codec_.writePng(sample(64, 64), path("whole.png")));
    const std::vector<std::uint8_t> png = readFile(path("whole.png"));
    std::vector<std::uint8_t> noise(512);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
    std::vector<std::uint8_t> corrupt = png;
    // The signature and header chunk, 33 bytes together, stay whole, and so does the 12-byte
    // closing chunk. The file still looks like a PNG and has to be refused for what lies between.
    for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5a;

    // The cuts follow the PNG layout: 8 bytes of signature, then a 25-byte header chunk, which
    // makes 33. Dropping the last 40 bytes takes the 12-byte closing chunk and 28 bytes before it.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"noise", noise},
        {"signature only", {png.begin(), png.begin() + 8}},
        {"header only", {png.begin(), png.begin() + 33}},
        {"half", {png.begin(), png.begin() + png.size() / 2}},
        {"cut in the last pixel rows", {png.begin(), png.end() - 40}},
        {"corrupt data", corrupt},
    };
    const std::vector<std::uint8_t> webp = testsupport::losslessWebP(sample(64, 64));
    // Keeps the fixed cuts below, at 12 and 25 bytes and 20 from the end, well inside the file.
    ASSERT_GT(webp.size(), 200u);
    std::vector<std::uint8_t> webpCorrupt = webp;
    // In a plain lossless WebP the RIFF header takes 12 bytes, the chunk header 8, and the
    // picture's signature and size 5. Damage from byte 25 on therefore leaves a believable header
    // in front of bad pixel data.
    for (size_t i = 25; i < webpCorrupt.size(); ++i) webpCorrupt[i] ^= 0x5a;
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } webpCases[] = {
        {"webp: RIFF header only", {webp.begin(), webp.begin() + 12}},
        {"webp: picture header only", {webp.begin(), webp.begin() + 25}},
        {"webp: half", {webp.begin(), webp.begin() + webp.size() / 2}},
        {"webp: cut in the last pixel rows", {webp.begin(), webp.end() - 20}},
        {"webp: corrupt data", webpCorrupt},
    };
    for (const auto& c : webpCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(codec_.decode(c.bytes));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(codec_.decode(c.bytes));
    }
}

TEST_F(SdlImageCodecTest, UnwritableOrEmptyImagesAreRefusedWithALogLine) {
    EXPECT_FALSE(codec_.writePng(sample(), "/nonexistent-dir/shot.png"));
    EXPECT_FALSE(codec_.writePng(engine::Image(), path("empty.png")));
    // One line for each refusal: the first fails on the path, the second on a picture without
    // pixels.
    EXPECT_EQ(log_.size(), 2u);
}

}  // namespace

namespace {

// The picture as SDL itself converts it to RGBA32, the reference for the codec.
engine::Image referenceDecode(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    engine::Image image(rgba->w, rgba->h);
    // Copied row by row, since a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixel(0, y), static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    rgba->w * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

// Truecolour pictures convert straight into the image; palette pictures go
// through SDL's surface conversion. Both must give what SDL's conversion gives.
TEST_F(SdlImageCodecTest, EveryPngLayoutDecodesAsSdlConvertsIt) {
    struct Layout {
        const char* name;
        Uint32 format;
    };
    for (const Layout layout :
         {Layout{"rgba", SDL_PIXELFORMAT_RGBA32}, Layout{"argb", SDL_PIXELFORMAT_ARGB8888},
          Layout{"rgb", SDL_PIXELFORMAT_RGB24}, Layout{"indexed", SDL_PIXELFORMAT_INDEX8}}) {
        SCOPED_TRACE(layout.name);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, 7, 5, SDL_BITSPERPIXEL(layout.format), layout.format);
        ASSERT_NE(s, nullptr);
        // Only the indexed layout has a palette. Four entries are enough, because the pixels below
        // use no index above 3.
        if (s->format->palette) {
            SDL_Color colours[4] = {
                {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {250, 200, 10, 255}};
            SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
        }
        const engine::Image pattern = sample(7, 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const std::uint8_t* p = pattern.pixel(x, y);
                // For the indexed surface the value is a palette index, so (6, 4) gets 10 % 4 = 2,
                // blue. For the others it is the packed colour, and the rgb layout drops the
                // alpha.
                const Uint32 v = s->format->palette
                                     ? static_cast<Uint32>((x + y) % 4)
                                     : SDL_MapRGBA(s->format, p[0], p[1], p[2], p[3]);
                // Filling a one-pixel rectangle lets SDL store the value at the surface's own
                // pixel size, so one loop serves 1, 3 and 4 bytes per pixel. A fill does not
                // blend, so translucent values go in unchanged.
                SDL_Rect one{x, y, 1, 1};
                SDL_FillRect(s, &one, v);
            }
        }
        const std::string file = path(std::string("layout_") + layout.name + ".png");
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);

        const std::optional<engine::Image> decoded = codec_.decode(readFile(file));
        ASSERT_TRUE(decoded);
        // Both sides read the same saved file, so whatever saving did to the pixels is the same
        // for both and only the decoding is compared.
        const engine::Image expected = referenceDecode(file);
        ASSERT_EQ(decoded->width, expected.width);
        ASSERT_EQ(decoded->height, expected.height);
        EXPECT_EQ(decoded->rgba, expected.rgba);
    }
}
