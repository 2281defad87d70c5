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
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "tests/support/LogRecorder.h"

namespace enginetest {

constexpr double kFrame = 1.0 / 60;
// The test view: design size equal to the frame, so one design unit is one
// pixel and only y flips between touch pixels and design coordinates.
constexpr float kViewWidth = 800;
constexpr float kViewHeight = 600;

using testsupport::LogRecorder;

// A fresh folder under the test temp directory, removed with its contents.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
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
