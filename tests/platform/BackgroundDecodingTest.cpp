// The texture cache with a renderer and the SDL codec decodes pictures on
// worker threads: a picture's size is there at once, its pixels at its first
// draw, and damage is still reported once by name.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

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
    }

    engine::TextureCache& cache() { return engine::Director::getInstance()->textureCache(); }

    // A picture of one colour, w x h, as a PNG file; returns its bytes.
    std::string writePicture(const std::string& name, int w, int h, engine::Color4B colour) {
        engine::Image image(w, h);
        for (int i = 0; i < w * h; ++i) {
            std::uint8_t* p = &image.rgba[static_cast<size_t>(i) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = colour.a;
        }
        EXPECT_TRUE(codec_.writePng(image, folder_.file(name)));
        std::ifstream in(folder_.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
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

    const engine::TextureId id = textures[5]->idFor(*renderer_);
    ASSERT_NE(id, 0u);
    renderer_->beginFrame({0, 0, 0, 255});
    renderer_->drawQuad(
        {id, {0, 0, 0, 0}, {{{0, 0}, {32, 0}, {32, 32}, {0, 32}}}, {255, 255, 255, 255}});
    renderer_->endFrame();
    const engine::Image frame = renderer_->readPixels();
    EXPECT_EQ(frame.pixel(16, 16)[1], 200);
    EXPECT_EQ(frame.pixel(16, 16)[2], 90);

    cache().finishDecoding();
    EXPECT_EQ(cache().decodeStats().decoded, 12u);
    EXPECT_TRUE(log_.lines().empty());
}

// Damage the chunk walk can see is refused at once, as without workers;
// damage inside a chunk shows only when the pixels are decoded.
TEST_F(BackgroundDecodingTest, DamagedPicturesAreReportedOnceByName) {
    const std::string whole = writePicture("cut.png", 40, 30, {9, 9, 9, 255});
    folder_.write("cut.png", whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(cache().get("cut.png"));
    EXPECT_EQ(linesNaming("cut.png"), 1);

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

// Pictures over the size limits are refused from their header, before any
// memory is taken for their pixels, with one line; every bad picture is one
// line however often it is asked for, even after the cache is emptied.
TEST_F(BackgroundDecodingTest, OverLimitAndBadPicturesAreOneLineEachAndNotReadAgain) {
    const std::string claims = headerOnlyPng(32768, 32768);
    ASSERT_EQ(claims.size(), 57u);
    folder_.write("claims.png", claims);
    EXPECT_FALSE(codec_.decode(std::vector<std::uint8_t>(claims.begin(), claims.end())))
        << "the codec refuses it by itself";
    writePicture("wide.png", engine::Image::kMaxSide + 1, 2, {1, 2, 3, 255});  // valid, too wide
    writePicture("limit.png", engine::Image::kMaxSide, 2, {1, 2, 3, 255});
    const std::string whole = writePicture("cut.png", 40, 30, {9, 9, 9, 255});
    folder_.write("cut.png", whole.substr(0, whole.size() / 2));

    for (int visit = 0; visit < 3; ++visit) {
        EXPECT_FALSE(cache().get("claims.png"));
        EXPECT_FALSE(cache().get("wide.png"));
        EXPECT_FALSE(cache().get("cut.png"));
        EXPECT_FALSE(cache().get("absent.png"));
        const engine::TexturePtr limit = cache().get("limit.png");
        ASSERT_TRUE(limit) << "a picture at the limit is fine";
        EXPECT_NE(limit->idFor(*renderer_), 0u);
        cache().clear();  // a scene that empties the cache does not bring the lines back
    }
    for (const char* name : {"claims.png", "wide.png", "cut.png", "absent.png"})
        EXPECT_EQ(linesNaming(name), 1) << name;
    EXPECT_EQ(log_.count("over the limit"), 2);
    EXPECT_EQ(log_.count("\"claims.png\" is 32768 x 32768 pixels"), 1);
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
