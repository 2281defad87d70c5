// The runner's window on SDL's dummy video driver: events pushed through
// WindowInput as a person's mouse, keys and window manager would send them,
// with a small application whose one layer records what reaches it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "desktop/WindowInput.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/View.h"
#include "host/Session.h"
#include "tests/support/TempFolder.h"

namespace {

// The record of what got through to the application. The fixture owns it and the app only refers
// to it, so it has to outlive the app.
struct Heard {
    std::vector<int> keys;
    std::vector<engine::Vec2> touches;
    int backgrounds = 0, foregrounds = 0;
};

// Both listeners capture this app by its address and write through heard_, so the app must stay
// alive for as long as they can be called.
class ListeningApp : public engine::Application {
public:
    explicit ListeningApp(Heard& heard) : heard_(heard) {}
    bool applicationDidFinishLaunching() override {
        engine::Director* d = engine::Director::getInstance();
        d->createView("Listening")
            .setDesignResolution({1080, 640}, engine::ResolutionPolicy::ExactFit);
        auto layer = std::make_shared<engine::Layer>();
        auto keys = engine::KeyboardListener::create();
        keys->onKeyPressed = [this](int code) { heard_.keys.push_back(code); };
        d->eventDispatcher().addListener(keys, layer.get());
        auto touch = engine::TouchListener::create();
        touch->onTouchBegan = [this](engine::Touch* t) {
            // Locations are kept in design units with y growing upwards, not in window pixels; the
            // expected values in the tests follow from that.
            heard_.touches.push_back(t->getLocation());
            return true;
        };
        d->eventDispatcher().addListener(touch, layer.get());
        d->runWithScene(engine::Scene::createWith(layer));
        return true;
    }
    void applicationDidEnterBackground() override { ++heard_.backgrounds; }
    void applicationWillEnterForeground() override { ++heard_.foregrounds; }

private:
    Heard& heard_;
};

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host::SessionSettings s;
        s.headless = false;
        s.resizable = true;
        s.frameWidth = 1280;
        s.frameHeight = 720;
        s.storePath = folder_.file("store");
        std::string error;
        session = host::Session::open(s, error);
        ASSERT_TRUE(session) << error;
        app = std::make_unique<ListeningApp>(heard);
        ASSERT_TRUE(session->launch({}, error)) << error;
        session->director().mainLoop(1.0 / 60);  // the scene's listeners go live
        input = std::make_unique<desktop::WindowInput>(session->window());
    }
    void TearDown() override {
        session.reset();
        app.reset();
    }

    // Hands a made-up key event directly to the input, without SDL's queue, and returns its
    // verdict. The scancode is derived from the key symbol so that the two agree, and the
    // modifiers exist only in the event, not in SDL's own keyboard state.
    desktop::WindowInput::Result key(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
                                     Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.keysym.mod = mod;
        return input->handle(e);
    }
    // Drops the result, so a test that needs it builds the event itself.
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        input->handle(e);
    }

    testsupport::TempFolder folder_{"window_input"};
    Heard heard;
    std::unique_ptr<host::Session> session;
    std::unique_ptr<ListeningApp> app;
    std::unique_ptr<desktop::WindowInput> input;
};

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndOtherKeysPassTheirScancode) {
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_a);
    key(SDLK_m, KMOD_LCTRL);  // a shortcut of someone else, not the mute key
    // Both back keys arrive as 6. Other keys arrive as 1000 plus their scancode: SDL_SCANCODE_A is
    // 4, so A is heard as 1004, and M with scancode 16 as 1016.
    EXPECT_EQ(heard.keys, (std::vector<int>{6, 6, 1000 + SDL_SCANCODE_A, 1000 + SDL_SCANCODE_M}));
    EXPECT_FALSE(session->director().audio().isMuted());
}

TEST_F(WindowInputTest, MTogglesMuteWithoutReachingTheGame) {
    auto& audio = session->director().audio();
    key(SDLK_m);
    // The release must not toggle as well; if it did, the sound would be on again at the next
    // check.
    key(SDLK_m, KMOD_NONE, SDL_KEYUP);
    EXPECT_TRUE(audio.isMuted());
    key(SDLK_m);
    EXPECT_FALSE(audio.isMuted());
    EXPECT_TRUE(heard.keys.empty());
}

// The grown-ups' sound is theirs in kiosk mode and where the school fixed it:
// M neither mutes nor stores anything, nor reaches the game.
TEST_F(WindowInputTest, MLeavesTheSoundAloneInKioskModeAndWhenMuteIsFixed) {
    auto& d = session->director();
    auto& audio = d.audio();
    for (bool kiosk : {true, false}) {
        d.settings() = engine::Settings{};
        if (kiosk)
            d.settings().kiosk = true;
        else
            d.settings().setFixed(engine::Settings::Key::Mute);
        key(SDLK_m);
        EXPECT_FALSE(audio.isMuted()) << (kiosk ? "kiosk" : "fixed");
        EXPECT_FALSE(d.settings().mute);
        EXPECT_EQ(d.store().values().count("settings-mute"), 0u);
    }
    EXPECT_TRUE(heard.keys.empty());
}

// The pointer hides while a finger plays and comes back with the mouse, in
// kiosk mode and full screen too; the setting hides it whatever comes.
TEST_F(WindowInputTest, ThePointerHidesAfterATouchAndShowsOnMouseMotion) {
    auto& s = session->director().settings();
    s.kiosk = true;
    input->setFullscreen(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE) << "a mouse's pointer stays in kiosk mode";
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = e.tfinger.y = 0.5f;
    input->handle(e);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    e.type = SDL_MOUSEMOTION;
    e.motion.which = SDL_TOUCH_MOUSEID;  // SDL's copy of the finger
    input->handle(e);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    e.motion.which = 0;
    input->handle(e);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    s.hidePointer = true;
    input->updateCursor();
    input->handle(e);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "hidden by the setting";
}

TEST_F(WindowInputTest, ANewWindowSizeMovesTheViewAndKeepsTheDesign) {
    SDL_SetWindowSize(session->window(), 1600, 1000);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    const engine::View& view = session->director().view();
    EXPECT_EQ(view.frameSize().width, 1600);
    EXPECT_EQ(view.frameSize().height, 1000);
    EXPECT_EQ(view.designSize().width, 1080);
    EXPECT_EQ(view.designSize().height, 640);

    // The picture keeps its 16:9 shape: 1600 x 900 between bars 50 pixels high.
    // A click on its top-right corner is the corner of the design area.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 1600;
    down.button.y = 50;
    input->handle(down);
    ASSERT_EQ(heard.touches.size(), 1u);
    EXPECT_NEAR(heard.touches[0].x, 1080, 0.5);
    EXPECT_NEAR(heard.touches[0].y, 640, 0.5);
}

TEST_F(WindowInputTest, F11SwitchesFullScreenAndBack) {
    ASSERT_EQ(key(SDLK_F11), desktop::WindowInput::Result::Handled);
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit, so this holds if one of them is
    // set, while the check after the second press needs them all clear.
    EXPECT_TRUE(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    key(SDLK_F11);
    EXPECT_FALSE(SDL_GetWindowFlags(session->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(heard.keys.empty());
}

TEST_F(WindowInputTest, MinimisingOrHidingAndRestoringSendTheAppAwayAndBack) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(heard.backgrounds, 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    EXPECT_EQ(input->handle(e), desktop::WindowInput::Result::Foreground);
    EXPECT_EQ(heard.foregrounds, 1);
    // Hidden (another workspace, unmapped) and shown again: away and back as well.
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_EQ(heard.backgrounds, 2);
    e.window.event = SDL_WINDOWEVENT_SHOWN;
    EXPECT_EQ(input->handle(e), desktop::WindowInput::Result::Foreground);
    EXPECT_EQ(heard.foregrounds, 2);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input->handle(quit), desktop::WindowInput::Result::Quit);
    EXPECT_TRUE(session->director().isEnded());
}

// The window's ways to close: the close request and Alt+F4 end the app, in
// kiosk mode neither does (no keyboard listener takes it here, so it is only
// logged), and neither reaches the game as a key.
TEST_F(WindowInputTest, TheCloseRequestAndAltF4EndTheAppExceptInKioskMode) {
    // The setting is changed on the running session, and the next event already follows it without
    // a new launch.
    session->director().settings().kiosk = true;
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(key(SDLK_F4, KMOD_LALT), desktop::WindowInput::Result::Handled);
    EXPECT_FALSE(session->director().isEnded());

    session->director().settings().kiosk = false;
    EXPECT_EQ(key(SDLK_F4, KMOD_LALT), desktop::WindowInput::Result::Quit);
    EXPECT_TRUE(session->director().isEnded());
    EXPECT_TRUE(heard.keys.empty());
}

TEST_F(WindowInputTest, AHiddenWindowPausesTheSoundOnlyWhenTheSettingSaysSo) {
    engine::AudioEngine& audio = session->director().audio();
    windowEvent(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(audio.isHidden());
    windowEvent(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(audio.isHidden());
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(audio.isHidden());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(audio.isHidden());

    session->director().settings().quietWhenHidden = false;
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(audio.isHidden());
    EXPECT_EQ(heard.backgrounds, 3)
        << "hidden or minimised, the app goes to the background either way";
}

// The first finger is the touch (SDL gives fractions of the window); a second
// finger and SDL's mouse copies of touches are not.
TEST_F(WindowInputTest, TheFirstFingerIsTheTouch) {
    // Positions are fractions from the top left of the window: 0.5, 0.5 is 540, 320 in the design,
    // and 0, 1 at the bottom left is 0, 0.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input->handle(e);
    };
    finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
    // Marked with SDL_TOUCH_MOUSEID as a copy of a touch. Were it let through, it would add
    // another entry to heard.touches.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    input->handle(copy);
    finger(SDL_FINGERUP, 4, 0.5f, 0.5f);
    // Finger 5 was ignored while 4 was down and never sent a release, yet its new press counts
    // once 4 has lifted. That makes two touches out of four presses, the mouse copy included.
    finger(SDL_FINGERDOWN, 5, 0.0f, 1.0f);
    ASSERT_EQ(heard.touches.size(), 2u);
    EXPECT_NEAR(heard.touches[0].x, 540, 0.5);
    EXPECT_NEAR(heard.touches[0].y, 320, 0.5);
    EXPECT_NEAR(heard.touches[1].x, 0, 0.5) << "once the first is up, another finger may be it";
    EXPECT_NEAR(heard.touches[1].y, 0, 0.5);
}

}  // namespace
