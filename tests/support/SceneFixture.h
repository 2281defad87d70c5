// The fixture of scene tests: the game launched on the real asset pack with
// the SDL picture codec and fonts (so content sizes, and so layouts, are
// real), a seeded random source, a store in a fresh temporary file, the trace
// captured in memory, and an offscreen renderer for screenshots. Tests drive
// a scene as a child would: taps and drags in design coordinates go through
// the director's touch path (converted to frame pixels first), and the clock
// runs frame by frame.
//
//     TEST_F(SceneFixture, PlayLeavesForThePicker) {
//         launch();
//         show(MainMenuScene::createScene());
//         tapNode("play");
//         runFor(1.6);
//         EXPECT_EQ(runningClass(), "SelectionScene");
//     }
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/Trace.h"
#include "engine/View.h"
#include "kit/Analytics.h"
#include "kit/GameApplication.h"
#include "platform/sdl/SdlFontRasterizer.h"
#include "platform/sdl/SdlImageCodec.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/LaunchFixture.h"
#include "tests/support/NodeSearch.h"

namespace gloomberry::testing {

class SceneFixture : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        engine::FileUtils::get().setAssetRoot(GLOOMBERRY_ASSET_ROOT);
    }

    void TearDown() override {
        LaunchFixture::TearDown();
        renderer_.reset();  // after the director, whose textures it holds
    }

    // One process start on a frame of this size: a new director, store and
    // application, launched (so the splash runs first, as in the app).
    void launch(engine::Size frame = {1280, 720}, std::uint32_t seed = 1) {
        app_.reset();
        engine::Director::shutdown();
        renderer_ =
            platform::SdlRenderer::createOffscreen(std::max(1, static_cast<int>(frame.width)),
                                                   std::max(1, static_cast<int>(frame.height)));
        random_ = std::make_unique<engine::SeededRandom>(seed);
        engine::Platform platform;
        platform.renderer = renderer_.get();
        platform.images = &codec_;
        platform.fonts = &fonts_;
        platform.random = random_.get();
        platform.frameSize = frame;
        if (hostAdds_) hostAdds_(platform);
        launchWith(platform);
    }

    // Puts a screen on at once (no fade), as if the app had just arrived there.
    void show(engine::Ptr<engine::Scene> scene) {
        ASSERT_NE(scene, nullptr);
        director().replaceScene(std::move(scene), 0);
    }

    // --- a child's finger (design coordinates) ------------------------------------
    engine::Vec2 pixel(engine::Vec2 design) {
        return director().view().designToScreen().apply(design);
    }
    // finger 2 is a second finger, as the runner's down2, move2 and up2.
    void down(engine::Vec2 p, int finger = 1) { director().touchBegan(pixel(p), finger); }
    void move(engine::Vec2 p, int finger = 1) { director().touchMoved(pixel(p), finger); }
    void up(engine::Vec2 p, int finger = 1) { director().touchEnded(pixel(p), finger); }
    // Down and up one frame apart, as the runner's tap.
    void tap(engine::Vec2 p) {
        down(p);
        frame();
        up(p);
    }
    // Down, a move every frame along the line for seconds, up at the end.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
        down(from);
        const int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5));
        for (int i = 1; i <= frames; ++i) {
            frame();
            move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
        }
        up(to);
    }
    void key(int code) {
        director().keyDown(code);
        director().keyUp(code);
    }

    // --- the scene graph ------------------------------------------------------------
    // The first visible node of that name in drawing order (as the runner's @NAME).
    engine::Node* node(const std::string& name) {
        return testsupport::visibleNode(director().getRunningScene(), name);
    }
    // Any node of that name, visible or not.
    engine::Node* anyNode(const std::string& name) {
        engine::Scene* s = director().getRunningScene();
        return s ? s->findByName(name) : nullptr;
    }
    engine::Vec2 centreOf(const std::string& name) {
        engine::Node* n = node(name);
        EXPECT_NE(n, nullptr) << "no visible node named " << name;
        return n ? n->getWorldBoundingBox().center() : engine::Vec2{};
    }
    void tapNode(const std::string& name) { tap(centreOf(name)); }
    std::string runningClass() {
        engine::Scene* s = director().getRunningScene();
        return s ? s->screenClassName() : "";
    }
    // The running screen's class.
    std::string screenName() { return runningClass(); }
    std::string dump() { return engine::dumpScene(director()); }

    // --- pictures ----------------------------------------------------------------------
    // Draws the current frame and writes it (for looking at, not for asserting on).
    bool shot(const std::string& path) {
        director().drawFrame();
        return codec_.writePng(renderer_->readPixels(), path);
    }

    platform::SdlImageCodec codec_;
    platform::SdlFontRasterizer fonts_;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<engine::SeededRandom> random_;
    // What the next launches' host adds to the platform (an audio backend; no full-screen switch).
    std::function<void(engine::Platform&)> hostAdds_;
};

// One screen opened at a frame size and its first frame run: where a layout
// table reads it.
class ScreenLayoutFixture : public SceneFixture {
protected:
    template <class Factory>
    void open(engine::Size frameSize, Factory screen) {
        launch(frameSize);
        show(screen());
        frame();
    }
};

}  // namespace gloomberry::testing
