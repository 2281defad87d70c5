// A touch-screen PC: the real game in a window (SDL's dummy video driver),
// played only with SDL finger events through the window's input, as a
// touch screen sends them: the main menu, the picker, the theme picker, and
// a decoration piece dragged from its tray onto the pumpkin. A second finger
// on the glass meanwhile changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/StartHook.h"
#include "desktop/WindowInput.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "host/Session.h"
#include "tests/support/NodeSearch.h"
#include "tests/support/TempFolder.h"

namespace {

class TouchScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Log::setEchoToStderr(false);
        host::SessionSettings s;
        s.headless = false;
        s.seed = 7;
        s.assetsDir = GLOOMBERRY_ASSET_ROOT;
        s.storePath = folder_.file("store");
        std::string error;
        session_ = host::Session::open(s, error);
        ASSERT_TRUE(session_) << error;
        ASSERT_TRUE(session_->launch(gloomberry::startHook, error)) << error;
        input_ = std::make_unique<desktop::WindowInput>(session_->window());
    }
    void TearDown() override {
        input_.reset();
        session_.reset();
    }

    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            session_->director().mainLoop(1.0 / 60);
    }
    std::string scene() {
        engine::Scene* s = session_->director().getRunningScene();
        return s ? s->screenClassName() : "none";
    }
    engine::Node* find(const std::string& name) {
        return testsupport::visibleNode(session_->director().getRunningScene(), name);
    }
    engine::Vec2 centre(const std::string& name) {
        engine::Node* n = find(name);
        EXPECT_TRUE(n) << name;
        return n ? n->getWorldBoundingBox().center() : engine::Vec2{};
    }

    // One finger event at a design point: SDL gives fractions of the window.
    void finger(Uint32 type, engine::Vec2 design, SDL_FingerID id = 1) {
        const engine::Vec2 pixel = session_->director().view().designToScreen().apply(design);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(session_->window()), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixel.x / static_cast<float>(w);
        e.tfinger.y = pixel.y / static_cast<float>(h);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        for (SDL_Event got; SDL_PollEvent(&got);) input_->handle(got);
    }
    void tap(const std::string& name) {
        const engine::Vec2 at = centre(name);
        finger(SDL_FINGERDOWN, at);
        wait(1.0 / 60);
        finger(SDL_FINGERUP, at);
    }

    testsupport::TempFolder folder_{"touch_screen"};
    std::unique_ptr<host::Session> session_;
    std::unique_ptr<desktop::WindowInput> input_;
};

TEST_F(TouchScreen, FingersAloneReachTheDecorationGameAndDragAPieceOntoThePumpkin) {
    wait(1.6);
    ASSERT_EQ(scene(), "MainMenuScene");
    tap("play");
    wait(1.6);
    ASSERT_EQ(scene(), "SelectionScene");
    wait(2);
    tap("game_2");
    wait(1.1);
    ASSERT_EQ(scene(), "Game02SelectionScene");
    tap("theme_1");
    wait(1.1);
    ASSERT_EQ(scene(), "Game02Scene");

    const engine::Vec2 from = centre("piece_11");
    const engine::Rect pumpkin = find("object")->getWorldBoundingBox();
    const engine::Vec2 to = pumpkin.center();
    finger(SDL_FINGERDOWN, from);
    for (int i = 1; i <= 24; ++i) {
        wait(1.0 / 60);
        finger(SDL_FINGERMOTION, from + (to - from) * (static_cast<float>(i) / 24));
        if (i == 12) {
            // A second finger lands and lifts far away: the drag goes on.
            finger(SDL_FINGERDOWN, {50, 50}, 2);
            finger(SDL_FINGERUP, {50, 50}, 2);
        }
    }
    finger(SDL_FINGERUP, to);
    wait(0.5);

    const engine::Vec2 now = centre("piece_11");
    EXPECT_TRUE(pumpkin.containsPoint(now))
        << "piece at " << now.x << ", " << now.y << "; it started at " << from.x << ", " << from.y;
}

}  // namespace
