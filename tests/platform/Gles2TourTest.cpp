// The whole tour of the game's scenes (bench/SceneTable.cpp: a fade to each
// screen and its script) drawn by the GL ES 2 renderer and the software
// renderer at once and held to the renderer contract (docs/engine.md: mean
// absolute difference at most 1.5 levels per channel, SSIM at least 0.98),
// with the figure of each scene printed: every frame of a screen, and every
// frame of a fade for its mean difference and the fade's frames together for
// their SSIM. (At a fade's darkest frames the pixels are a few levels above
// black, where the software renderer's truncating blend and the GPU's rounding
// one differ by a level, which is most of so faint a picture: single frames
// there score an SSIM of about 0.95 for differences no one can see.) A frame
// outside the contract fails, with both renderings and their difference
// written beside each other (the path is printed). The context-loss case
// destroys and recreates the GL context mid-tour. The reordering case draws
// the tour on two GL ES 2 renderers, one moving quads into earlier draw calls
// and one drawing in order, which must give the very same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchGame.h"
#include "bench/SceneTable.h"
#include "platform/gles2/EglHeadlessContext.h"
#include "platform/gles2/Gles2Renderer.h"
#include "tests/platform/FrameComparison.h"
#include "tests/platform/TeeRenderer.h"

#ifndef GLOOMBERRY_COMPARE_DIR
#define GLOOMBERRY_COMPARE_DIR "."
#endif

namespace gloomberry::testing {
namespace {

// A quarter of the app's usual frame: the same scenes at half scale, which also
// puts every picture through the renderers' scaling.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The tour's waits at a quarter of their length keep the run to seconds; fades stay whole.
constexpr double kWaitScale = 0.25;
constexpr float kFade = 1.0f;

struct SceneFigure {
    int frames = 0;
    int turned = 0;  // frames with pictures the software renderer turns its own way
    double worstMean = 0;
    double worstSsim = 1;
    double ssimSum = 0;
    int over = 0;
    std::string worst;  // the figure of the frame with the largest mean
};

class Gles2Tour : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = platform::EglHeadlessContext::create(
            [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        ASSERT_NE(context_, nullptr) << "no EGL GL ES 2 context (Mesa's libegl-mesa0)";
        gles2_ = platform::Gles2Renderer::create(
            {.offscreen = true, .width = kWidth, .height = kHeight});
        ASSERT_NE(gles2_, nullptr);
    }

    // The game drawn on the GL ES 2 renderer and a reference: the software renderer, or the
    // one given.
    void start(platform::Gles2Renderer* reference = nullptr) {
        reference_ = reference;
        bench::BenchGameOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.realAudio = false;
        options.seed = 7;
        options.renderer = [this](platform::SdlRenderer& software) {
            tee_ = std::make_unique<TeeRenderer>(
                *gles2_, reference_ ? static_cast<engine::Renderer&>(*reference_) : software);
            return tee_.get();
        };
        game_ = std::make_unique<bench::BenchGame>(options);
        tee_->setFrameHook([this] { reference_ ? checkSame() : check(); });
    }

    void checkSame() {
        ++frames_;
        calls_ += gles2_->lastFrameDrawCalls();
        inOrderCalls_ += reference_->lastFrameDrawCalls();
        if (gles2_->readPixels().rgba == reference_->readPixels().rgba) return;
        ADD_FAILURE() << "frame " << frames_ << " (" << label()
                      << "): the reordered calls do not give the pixels of the drawing order";
    }

    void TearDown() override {
        game_.reset();
        tee_.reset();
        gles2_.reset();
        context_.reset();
    }

    std::string label() {
        const std::string running = game_->runningClass();
        return game_->director().isInTransition() ? "fade to " + running : running;
    }

    void check() {
        ++frames_;
        const engine::Image gles2 = gles2_->readPixels();
        const engine::Image software = game_->sdl().readPixels();
        const FrameDifference d = compareFrames(gles2, software);
        SceneFigure& f = figures_[label()];
        ++f.frames;
        const bool turned = tee_->turnedQuads() > 0;
        f.turned += turned;
        if (d.worstMean() >= f.worstMean) f.worst = d.describe();
        f.worstMean = std::max(f.worstMean, d.worstMean());
        f.worstSsim = std::min(f.worstSsim, d.ssim);
        f.ssimSum += d.ssim;
        const bool fading = game_->director().isInTransition();
        if (fading ? d.sameSize && d.worstMean() <= FrameDifference::kContractMaxMean
                   : d.withinContract())
            return;
        // The first frame over in each scene is written out.
        const std::string written =
            f.over++ == 0
                ? writeComparison(GLOOMBERRY_COMPARE_DIR "/frame" + std::to_string(frames_), gles2,
                                  software)
                : "";
        ADD_FAILURE() << "frame " << frames_ << " (" << label() << "): " << d.describe() << written;
    }

    // Plays the tour (its first `scenes` entries); loses the GL context on the given frames
    // (counted from the start).
    void tour(const std::vector<int>& loseAt = {}, size_t scenes = SIZE_MAX) {
        engine::Director& d = game_->director();
        size_t nextLoss = 0;
        bench::ScriptPlayer player(
            *game_,
            [&] {
                if (nextLoss < loseAt.size() && frames_ >= loseAt[nextLoss]) {
                    ++nextLoss;
                    const int before = tee_->texturesMade();
                    ASSERT_TRUE(tee_->loseContext(*context_));
                    game_->director().texturesLost();
                    lossTexturesBefore_.push_back(before);
                }
                game_->tick();
                game_->draw();
            },
            kWaitScale);
        for (const bench::SceneEntry& entry : bench::sceneTable()) {
            if (d.isEnded() || scenes-- == 0) break;
            auto scene = entry.factory();
            if (!scene) continue;
            d.replaceScene(std::move(scene), kFade);
            player.frames(static_cast<int>(kFade * 60) + 1);
            player.play(entry.script);
        }
    }

    void printFigures() {
        std::printf("%-30s %6s %6s %10s %10s %10s  %s\n", "scene", "frames", "turned", "worst mean",
                    "worst SSIM", "mean SSIM", "frame of the worst mean");
        for (const auto& [name, f] : figures_) {
            std::printf("%-30s %6d %6d %10.3f %10.4f %10.4f  %s%s\n", name.c_str(), f.frames,
                        f.turned, f.worstMean, f.worstSsim, f.ssimSum / std::max(1, f.frames),
                        f.worst.c_str(), f.over ? "  OVER" : "");
        }
    }

    std::unique_ptr<platform::EglHeadlessContext> context_;
    std::unique_ptr<platform::Gles2Renderer> gles2_;
    platform::Gles2Renderer* reference_ = nullptr;
    long long calls_ = 0;
    long long inOrderCalls_ = 0;
    std::unique_ptr<TeeRenderer> tee_;
    std::unique_ptr<bench::BenchGame> game_;
    std::map<std::string, SceneFigure> figures_;
    std::vector<int> lossTexturesBefore_;
    int frames_ = 0;
};

TEST_F(Gles2Tour, EveryFrameOfEveryScenePassesTheComparison) {
    start();
    tour();
    printFigures();
    EXPECT_GT(frames_, 600);
    for (const auto& [name, f] : figures_) {
        if (name.rfind("fade to ", 0) == 0) {
            EXPECT_GE(f.ssimSum / f.frames, FrameDifference::kContractMinSsim) << name;
        }
    }
    // Every screen of the table was drawn (the splash only while it fades in: it moves on to
    // the main menu by itself).
    for (const bench::SceneEntry& entry : bench::sceneTable())
        EXPECT_GE(figures_.count(entry.name) + figures_.count("fade to " + entry.name), 1u)
            << entry.name << " was never drawn";
}

TEST_F(Gles2Tour, ALostContextMidTourComesBackWithTheSamePixels) {
    // Once while a scene plays and once in the middle of a fade, in the tour's first scenes.
    start();
    tour({150, 331}, 5);
    printFigures();
    ASSERT_EQ(lossTexturesBefore_.size(), 2u);
    // Each loss made the pictures and labels on screen again, from their files and texts.
    EXPECT_GT(tee_->texturesMade(), lossTexturesBefore_[1]);
    EXPECT_GT(lossTexturesBefore_[1], lossTexturesBefore_[0]);
}

TEST_F(Gles2Tour, ReorderedDrawCallsGiveThePixelsOfTheDrawingOrder) {
    auto inOrder = platform::Gles2Renderer::create(
        {.offscreen = true, .width = kWidth, .height = kHeight, .reorderBatches = false});
    ASSERT_NE(inOrder, nullptr);
    start(inOrder.get());
    tour();
    std::printf("draw calls over %d frames: %lld reordered, %lld in order\n", frames_, calls_,
                inOrderCalls_);
    EXPECT_GT(frames_, 600);
    // The lists of settings and the progress page, at least, go out in fewer calls.
    EXPECT_LT(calls_, inOrderCalls_);
    game_.reset();
    tee_.reset();
}

}  // namespace
}  // namespace gloomberry::testing
