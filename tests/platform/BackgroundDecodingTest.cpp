// The texture cache with a renderer and the SDL codec decodes pictures on
// worker threads: a picture's size is there at once, its pixels at its first
// draw, and damage is still reported once by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebPFile.h"

namespace {

class BackgroundDecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils& files = engine::FileUtils::get();
        savedRoot_ = files.assetRoot();
        savedPaths_ = files.searchPaths();
        files.setAssetRoot(folder_.str());
        files.setSearchPaths({});
        renderer_ = platform::SdlRenderer::createOffscreen(32, 32);
        ASSERT_TRUE(renderer_);
        engine::Platform platform;
        platform.renderer = renderer_.get();
        platform.images = &codec_;
        engine::Director::init(platform);
    }
    void TearDown() override {
        engine::Director::shutdown();
        engine::FileUtils& files = engine::FileUtils::get();
        files.setAssetRoot(savedRoot_);
        files.setSearchPaths(savedPaths_);
        files.setLanguageFolder("");
    }

    engine::TextureCache& cache() { return engine::Director::getInstance()->textureCache(); }

    static engine::Image solid(int w, int h, engine::Color4B colour) {
        engine::Image image(w, h);
        for (int i = 0; i < w * h; ++i) {
            std::uint8_t* p = &image.rgba[static_cast<size_t>(i) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
        return image;
    }
    // A picture of one colour, w x h, as a PNG file; returns its bytes.
    std::string writePicture(const std::string& name, int w, int h, engine::Color4B colour) {
        std::filesystem::create_directories(
            std::filesystem::path(folder_.file(name)).parent_path());
        EXPECT_TRUE(codec_.writePng(solid(w, h, colour), folder_.file(name)));
        std::ifstream in(folder_.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The same as a lossless WebP file.
    std::string writeWebP(const std::string& name, int w, int h, engine::Color4B colour) {
        const std::vector<std::uint8_t> bytes = testsupport::losslessWebP(solid(w, h, colour));
        EXPECT_FALSE(bytes.empty());
        const std::string text(bytes.begin(), bytes.end());
        folder_.write(name, text);
        return text;
    }
    // The colour the middle of the picture draws in, on a frame of the renderer.
    engine::Color4B drawnColour(const engine::TexturePtr& texture) {
        const engine::TextureId id = texture->idFor(*renderer_);
        EXPECT_NE(id, 0u) << texture->name();
        renderer_->beginFrame({0, 0, 0, 255});
        renderer_->drawQuad(
            {id, {0, 0, 0, 0}, {{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, {255, 255, 255, 255}});
        renderer_->endFrame();
        const engine::Image frame = renderer_->readPixels();
        const std::uint8_t* p = frame.pixel(16, 16);
        return {p[0], p[1], p[2], p[3]};
    }
    int linesNaming(const std::string& name) const { return log_.count("\"" + name + "\""); }

    testsupport::TempFolder folder_{"background_decoding"};
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    platform::SdlImageCodec codec_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    testsupport::LogRecorder log_;
};

TEST_F(BackgroundDecodingTest, SizeAtOncePixelsAtTheFirstDraw) {
    ASSERT_TRUE(cache().decodesInBackground());
    for (int i = 0; i < 12; ++i)
        writePicture("p" + std::to_string(i) + ".png", 20 + i, 10, {0, 200, 90, 255});
    std::vector<engine::TexturePtr> textures;
    for (int i = 0; i < 12; ++i) {
        textures.push_back(cache().get("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(textures.back());
        EXPECT_EQ(textures.back()->width(), 20 + i);
        EXPECT_EQ(textures.back()->height(), 10);
    }
    EXPECT_EQ(cache().get("p3.png"), textures[3]) << "held, not read again";

    const engine::Color4B drawn = drawnColour(textures[5]);
    EXPECT_EQ(drawn.g, 200);
    EXPECT_EQ(drawn.b, 90);

    cache().finishDecoding();
    EXPECT_EQ(cache().decodeStats().decoded, 12u);
    EXPECT_TRUE(log_.lines().empty());
}

// The game names every picture "x.png"; a pack stores it as "x.webp". In each
// folder the WebP is taken when there is one, so a pack of PNGs made by hand
// loads as well; the texture keeps the name it was asked by.
TEST_F(BackgroundDecodingTest, PngNamesLoadTheirWebPWhereTheFolderHasOne) {
    writePicture("pack/both.png", 4, 4, {250, 0, 0, 255});
    writeWebP("pack/both.webp", 6, 2, {0, 0, 250, 255});
    writePicture("pack/png.png", 3, 3, {0, 250, 0, 255});
    writeWebP("pack/webp.webp", 5, 7, {10, 120, 230, 255});
    writePicture("hand/mine.png", 7, 7, {1, 1, 1, 255});
    writeWebP("pack/mine.webp", 8, 8, {2, 2, 2, 255});
    engine::FileUtils::get().setSearchPaths({"hand", "pack"});
    const struct {
        const char* name;
        int width, height;
        engine::Color4B colour;
    } cases[] = {
        {"both.png", 6, 2, {0, 0, 250, 255}},
        {"png.png", 3, 3, {0, 250, 0, 255}},
        {"webp.png", 5, 7, {10, 120, 230, 255}},
        {"mine.png", 7, 7, {1, 1, 1, 255}},  // an earlier folder's PNG before a later one's WebP
        {"webp.webp", 5, 7, {10, 120, 230, 255}},  // a WebP named as one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::TexturePtr texture = cache().get(c.name);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), c.name);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        const engine::Color4B drawn = drawnColour(texture);
        EXPECT_EQ(drawn.r, c.colour.r);
        EXPECT_EQ(drawn.g, c.colour.g);
        EXPECT_EQ(drawn.b, c.colour.b);
    }
    EXPECT_FALSE(cache().get("absent.png"));
    EXPECT_EQ(linesNaming("absent.png"), 1) << "named as asked for, not as looked for";
    EXPECT_EQ(cache().decodeStats().decoded, 5u) << "all decoded on the workers";
}

// A language's folder inside each search-path folder comes first, picture by
// picture; the pictures whose files a change of folder moves are the ones
// forgotten, so the next get() reads the new language's while a node keeps the old.
TEST_F(BackgroundDecodingTest, TheLanguageFolderComesFirstAndAChangeForgetsWhatItMoves) {
    writeWebP("pack/title.webp", 4, 4, {250, 0, 0, 255});
    writeWebP("pack/lang/fr/title.webp", 6, 2, {0, 0, 250, 255});
    writePicture("pack/plain.png", 3, 3, {0, 250, 0, 255});
    engine::FileUtils& files = engine::FileUtils::get();
    files.setSearchPaths({"pack"});
    const engine::TexturePtr english = cache().get("title.png");
    const engine::TexturePtr plain = cache().get("plain.png");
    ASSERT_TRUE(english && plain);
    EXPECT_EQ(english->width(), 4);

    files.setLanguageFolder("lang/fr");
    EXPECT_TRUE(files.languageFolderHolds("lang/fr", "title.png"));
    EXPECT_FALSE(files.languageFolderHolds("lang/fr", "plain.png"));
    EXPECT_FALSE(files.languageFolderHolds("", "title.png"));
    const auto moved = [&](const std::string& name) {
        return files.languageFolderHolds("", name) || files.languageFolderHolds("lang/fr", name);
    };
    EXPECT_EQ(cache().forgetIf(moved), 1u);
    const engine::TexturePtr french = cache().get("title.png");
    ASSERT_TRUE(french);
    EXPECT_EQ(french->width(), 6);
    EXPECT_EQ(drawnColour(french).b, 250);
    EXPECT_EQ(english->width(), 4) << "a node's picture stays as it was";
    EXPECT_EQ(cache().get("plain.png"), plain) << "a picture without words is kept";
    EXPECT_EQ(files.fullPathFor("plain.png"), folder_.str() + "/pack/plain.png");
    files.setLanguageFolder("");
}

// Damage the chunk walk can see is refused at once, as without workers;
// damage inside a chunk shows only when the pixels are decoded.
TEST_F(BackgroundDecodingTest, DamagedPicturesAreReportedOnceByName) {
    const std::string whole = writePicture("cut.png", 40, 30, {9, 9, 9, 255});
    folder_.write("cut.png", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(cache().get("cut.png"));
    EXPECT_EQ(linesNaming("cut.png"), 1);
    const std::string webp = writeWebP("cut_webp.webp", 40, 30, {9, 9, 9, 255});
    folder_.write("cut_webp.webp", webp.substr(0, webp.size() - 1));
    EXPECT_FALSE(cache().get("cut_webp.png"));
    EXPECT_EQ(linesNaming("cut_webp.png"), 1);

    std::string scrambled = writePicture("scrambled.png", 40, 30, {9, 9, 9, 255});
    const size_t data = scrambled.find("IDAT") + 4;
    ASSERT_NE(data, std::string::npos);
    for (size_t i = data; i < data + 12 && i < scrambled.size() - 12; ++i)
        scrambled[i] = static_cast<char>(0xA5);
    folder_.write("scrambled.png", scrambled);
    const engine::TexturePtr texture = cache().get("scrambled.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->idFor(*renderer_), 0u) << "draws nothing";
    EXPECT_EQ(texture->idFor(*renderer_), 0u);
    EXPECT_EQ(linesNaming("scrambled.png"), 1);
    EXPECT_NE(log_.lines().back().find("Damaged asset: picture"), std::string::npos)
        << log_.lines().back();
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string chunk(const std::string& type, const std::string& data) {
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    return be(static_cast<std::uint32_t>(data.size())) + type + data + be(crc32(type + data));
}

// A whole, correct PNG file of 57 bytes whose header claims w x h RGBA pixels
// and whose one data chunk is empty: a decoder that trusts the header takes
// w * h * 4 bytes before it finds no pixels.
std::string headerOnlyPng(std::uint32_t w, std::uint32_t h) {
    std::string ihdr;
    for (std::uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) ihdr += static_cast<char>(v >> shift);
    ihdr += std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", "") +
           chunk("IEND", "");
}

// A lossless WebP of 30 bytes whose header claims w x h pixels (sides up to
// 16384) and whose bitstream is a few bytes of nothing.
std::string headerOnlyWebP(std::uint32_t w, std::uint32_t h) {
    auto le = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    const std::string payload =
        "\x2f" + le((w - 1) | ((h - 1) << 14) | (1u << 28)) + "\xff\xff\xff\xff";
    std::string body = "WEBPVP8L" + le(static_cast<std::uint32_t>(payload.size())) + payload;
    if (payload.size() % 2) body += '\0';
    return "RIFF" + le(static_cast<std::uint32_t>(body.size())) + body;
}

// Pictures over the size limits are refused from their header, before any
// memory is taken for their pixels, with one line; every bad picture is one
// line however often it is asked for, even after the cache is emptied.
TEST_F(BackgroundDecodingTest, OverLimitAndBadPicturesAreOneLineEachAndNotReadAgain) {
    const std::string claims = headerOnlyPng(32768, 32768);
    ASSERT_EQ(claims.size(), 57u);
    folder_.write("claims.png", claims);
    EXPECT_FALSE(codec_.decode(std::vector<std::uint8_t>(claims.begin(), claims.end())))
        << "the codec refuses it by itself";
    const std::string claimsWebP = headerOnlyWebP(16384, 16384);
    folder_.write("claims_webp.webp", claimsWebP);
    EXPECT_FALSE(codec_.decode(std::vector<std::uint8_t>(claimsWebP.begin(), claimsWebP.end())));
    writePicture("wide.png", engine::Image::kMaxSide + 1, 2, {1, 2, 3, 255});  // valid, too wide
    writeWebP("wide_webp.webp", engine::Image::kMaxSide + 1, 2, {1, 2, 3, 255});
    writePicture("limit.png", engine::Image::kMaxSide, 2, {1, 2, 3, 255});
    const std::string whole = writePicture("cut.png", 40, 30, {9, 9, 9, 255});
    folder_.write("cut.png", whole.substr(0, whole.size() / 2));

    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_FALSE(cache().get("claims.png"));
        EXPECT_FALSE(cache().get("wide.png"));
        EXPECT_FALSE(cache().get("claims_webp.png"));
        EXPECT_FALSE(cache().get("wide_webp.png"));
        EXPECT_FALSE(cache().get("cut.png"));
        EXPECT_FALSE(cache().get("absent.png"));
        const engine::TexturePtr limit = cache().get("limit.png");
        ASSERT_TRUE(limit) << "a picture at the limit is fine";
        EXPECT_NE(limit->idFor(*renderer_), 0u);
        cache().clear();  // a scene that empties the cache does not bring the lines back
    }
    for (const char* name :
         {"claims.png", "wide.png", "claims_webp.png", "wide_webp.png", "cut.png", "absent.png"})
        EXPECT_EQ(linesNaming(name), 1) << name;
    EXPECT_EQ(log_.count("over the limit"), 4);
    EXPECT_EQ(log_.count("\"claims.png\" is 32768 x 32768 pixels"), 1);
    EXPECT_EQ(log_.count("\"claims_webp.png\" is 16384 x 16384 pixels"), 1);
    EXPECT_EQ(linesNaming("limit.png"), 0);
}

// Without a renderer nothing is drawn, so pictures decode in get() as before.
TEST(BackgroundDecodingOffTest, NoRendererDecodesInGet) {
    platform::SdlImageCodec codec;
    engine::Platform platform;
    platform.images = &codec;
    engine::Director::init(platform);
    EXPECT_FALSE(engine::Director::getInstance()->textureCache().decodesInBackground());
    engine::Director::shutdown();
}

}  // namespace
