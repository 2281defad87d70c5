// Shared pieces of the engine tests: a fixture that owns the director for
// one test, a log recorder, a temporary asset folder and a tiny image codec
// that reads the placeholder pictures the tests write, so that menu items
// and buttons get real textures without any picture library.
//
//     class MenuTest : public enginetest::EngineTest {};
//     TEST_F(MenuTest, ...) { layer()->addChild(...); tapAt({100, 100}); frames(3); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Renderer.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace enginetest {

constexpr double kFrame = 1.0 / 60;
// The test view: design size equal to the frame, so one design unit is one
// pixel and only y flips between touch pixels and design coordinates.
constexpr float kViewWidth = 800;
constexpr float kViewHeight = 600;

using testsupport::LogRecorder;
using testsupport::TempFolder;

// A renderer that draws nothing: textures get fresh ids, every other call is
// ignored. Tests derive from it and override only what they watch.
class NullRenderer : public engine::Renderer {
public:
    explicit NullRenderer(int width = static_cast<int>(kViewWidth),
                          int height = static_cast<int>(kViewHeight))
        : width_(width), height_(height) {}
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    engine::TextureId createTexture(const engine::Image&) override { return nextId_++; }
    void destroyTexture(engine::TextureId) override {}
    void beginFrame(engine::Color4B) override {}
    void drawQuad(const engine::Quad&) override {}
    void fillRect(const engine::RectI&, engine::Color4B) override {}
    void setClip(const std::optional<engine::RectI>&) override {}
    void endFrame() override {}
    engine::Image readPixels() override { return {}; }

private:
    int width_, height_;
    engine::TextureId nextId_ = 1;
};

// Decodes "IMG <w> <h>" into an opaque white picture of that size.
class PlaceholderCodec : public engine::ImageCodec {
public:
    std::optional<engine::Image> decode(const std::vector<std::uint8_t>& bytes) override;
    bool writePng(const engine::Image&, const std::string&) override { return false; }
    static std::string encode(int width, int height);
};

engine::TexturePtr solidTexture(const std::string& name, int width, int height,
                                engine::Color4B color = {255, 255, 255, 255});

// Owns the director for one test: a view of kViewWidth x kViewHeight, a
// running scene with one screen layer, asset lookups pointed at a temporary
// folder (with the placeholder codec), and the engine's global switches put
// back afterwards.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Derived fixtures adjust the backends before the director is made.
    virtual void configure(engine::Platform& platform) {}

    engine::Director& director() { return *engine::Director::getInstance(); }
    engine::Scene* scene() { return director().getRunningScene(); }
    engine::Layer* layer() { return layer_; }
    void frames(int n);

    // Writes a placeholder picture of that size as an asset.
    void writePicture(const std::string& name, int width, int height);

    // Touches at design coordinates, sent as frame pixels.
    static engine::Vec2 pixelOf(engine::Vec2 design) { return {design.x, kViewHeight - design.y}; }
    void touchBegan(engine::Vec2 design, int finger = 1) {
        director().touchBegan(pixelOf(design), finger);
    }
    void touchMoved(engine::Vec2 design, int finger = 1) {
        director().touchMoved(pixelOf(design), finger);
    }
    void touchEnded(engine::Vec2 design, int finger = 1) {
        director().touchEnded(pixelOf(design), finger);
    }
    void tapAt(engine::Vec2 design) {
        touchBegan(design);
        touchEnded(design);
    }

    TempFolder assets_;
    PlaceholderCodec codec_;
    engine::Layer* layer_ = nullptr;

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace enginetest
