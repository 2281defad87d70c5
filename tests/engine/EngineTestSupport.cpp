/*
 * Implements the engine test fixture and its picture helpers. A picture is stored as text such as
 * "IMG 40 30" and decoded into a plain white image, so asset loading runs from file to texture.
 * The fixture saves the global asset paths before it changes them, starts the director, and on the
 * way out shuts the director down before restoring those paths.
 */
#include "tests/engine/EngineTestSupport.h"

#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace enginetest {

std::optional<engine::Image> PlaceholderCodec::decode(const std::vector<std::uint8_t>& bytes) {
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string magic;
    int w = 0, h = 0;
    // The size is checked before an image is made, so "IMG 0 5" or a missing number gives nullopt.
    // Text after the height is ignored.
    if (!(in >> magic >> w >> h) || magic != "IMG" || w <= 0 || h <= 0) return std::nullopt;
    engine::Image image(w, h);
    std::fill(image.rgba.begin(), image.rgba.end(), 255);
    return image;
}

std::string PlaceholderCodec::encode(int width, int height) {
    return "IMG " + std::to_string(width) + " " + std::to_string(height);
}

engine::TexturePtr solidTexture(const std::string& name, int width, int height,
                                engine::Color4B color) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
    }
    return std::make_shared<engine::Texture>(name, std::move(image));
}

void EngineTest::SetUp() {
    engine::FileUtils& files = engine::FileUtils::get();
    savedRoot_ = files.assetRoot();
    savedSearchPaths_ = files.searchPaths();
    files.setAssetRoot(assets_.path().string());
    files.setSearchPaths({});

    engine::Platform platform;
    platform.images = &codec_;
    platform.frameSize = {kViewWidth, kViewHeight};
    // Runs after the defaults are set and before init reads them, so a derived fixture can replace
    // either.
    configure(platform);
    engine::Director* d = engine::Director::init(platform);
    d->createView("engine test");
    auto screen = engine::Layer::create();
    // Taken before the move below empties screen. The scene owns the layer; layer_ only points at
    // it.
    layer_ = screen.get();
    d->runWithScene(engine::Scene::createWith(std::move(screen)));
}

void EngineTest::TearDown() {
    engine::Director::shutdown();
    engine::Trace::setSink(nullptr);
    engine::Log::setEchoToStderr(true);
    engine::FileUtils& files = engine::FileUtils::get();
    files.setAssetRoot(savedRoot_);
    files.setSearchPaths(savedSearchPaths_);
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(kFrame);
}

void EngineTest::writePicture(const std::string& name, int width, int height) {
    assets_.write(name, PlaceholderCodec::encode(width, height));
}

}  // namespace enginetest
