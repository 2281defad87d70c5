#include "kit/GameApplication.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyPlay.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "kit/Analytics.h"
#include "kit/DisplayPolicy.h"
#include "kit/SceneKit.h"
#include "kit/Screens.h"
#include "kit/StoredKeys.h"

namespace gloomberry {
namespace {

constexpr const char* kWindowTitle = "Gloomberry";
constexpr const char* kFirstLaunchEvent = "App launched for the first time";
constexpr const char* kSearchPath = "2x";
// The highlight ring of keys and switch scanning.
constexpr const char* kRingCorner = "common/ring_corner.png";
constexpr const char* kRingEdge = "common/ring_edge.png";
constexpr int kStoreKindGooglePlay = 2;
constexpr const char* kMainMenuClass = "MainMenuScene";
constexpr const char* kSplashClass = "SplashScene";
constexpr const char* kGoodnightClass = "GoodnightScene";
constexpr float kIdleFadeSeconds = 1.0f;
constexpr float kGoodnightFadeSeconds = 2.0f;

// The play-time count of the running application (none once it is gone).
PlayTime* playTimeNow() {
    auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    return app ? &app->playTime() : nullptr;
}

std::string runningScreen() {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? running->screenClassName() : std::string();
}

// The day's time is used up: the goodnight screen, once no fade is under way.
void sayGoodnight(PlayTime& clock) {
    engine::Director* d = engine::Director::getInstance();
    if (d->isInTransition()) return;
    engine::log("Play time: the %d minutes of today are used up; good night",
                static_cast<int>(std::lround(clock.allowedSeconds() / 60)));
    SceneKit::fadeTo(Screens::goodnight(), kGoodnightFadeSeconds);
}

engine::Store& store() {
    return engine::Director::getInstance()->store();
}

// Reads key, stores next(old) and flushes.
template <class Next>
void stepCounter(const char* key, Next next) {
    engine::Store& s = store();
    s.setInteger(key, next(s.getInteger(key)));
    s.flush();
}

int cycleOneToThree(int a) {
    return a <= 2 ? a + 1 : 1;
}

// A value above 3 (only an outside edit of the store makes one) keeps growing,
// but stops at the largest integer instead of overflowing.
int cycleZeroToThree(int a) {
    return a == 3 ? 0 : (a == INT_MAX ? a : a + 1);
}

}  // namespace

GameApplication* GameApplication::getDelegate() {
    auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance());
    assert(app && "getDelegate before the start hook made the GameApplication");
    return app;
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::Application::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    Analytics::startFlurry();
    Analytics::startGoogleAnalytics();

    engine::Director* director = engine::Director::getInstance();
    if (!director->hasView()) director->createView(kWindowTitle);

    engine::Store& s = store();
    if (s.getInteger(StoredKeys::kFirstTime) == 0) {
        s.setInteger(StoredKeys::kFirstTime, 1);
        s.flush();
        Analytics::logEvent(kFirstLaunchEvent, "", "", 0);
        Analytics::logFlurryEvent(kFirstLaunchEvent);
    }

    storeKind = kStoreKindGooglePlay;

    // Pacing starts afresh with every process; these two writes are not flushed.
    s.setInteger(StoredKeys::kKidozCounterCompleted, 0);
    s.setInteger(StoredKeys::kKidozCounterAborted, 0);

    engine::View& view = director->view();
    const engine::Size frame = view.frameSize();
    engine::log("iOS device screen res is %f x %f", frame.width, frame.height);

    const DisplayPolicy::Choice display = DisplayPolicy::choose(frame);
    view.setDesignResolution(display.design, display.policy);
    director->setContentScaleFactor(display.contentScale);
    engine::FileUtils::get().setSearchPaths({kSearchPath});
    director->keyPlay().setRingPictures(kRingCorner, kRingEdge);
    links_ = LinkConfig::load().value_or(LinkConfig());

    director->runWithScene(Screens::splash());
    // After the grown-ups' idle time, the next child starts at the main menu.
    director->setIdleHandler([] {
        engine::Director* d = engine::Director::getInstance();
        const engine::Scene* running = d->getRunningScene();
        if (!running || d->isInTransition()) return;
        const std::string name = running->screenClassName();
        // The goodnight screen waits for a grown-up, idle or not.
        if (name == kMainMenuClass || name == kSplashClass || name == kGoodnightClass) return;
        engine::log("Idle for %d minutes: back to the main menu", d->settings().idleReturnMinutes);
        getDelegate()->progress().leaveGame(d->settings().idleReturnMinutes * 60.0);
        SceneKit::fadeTo(Screens::mainMenu(), kIdleFadeSeconds);
    });
    playTime_.start();
    director->setClockWatcher({
        .onFrame =
            [](double dt) {
                auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance());
                if (!app) return;
                app->progress().onFrame();
                if (PlayTime::isSet() && app->playTime().advance(dt, runningScreen()))
                    sayGoodnight(app->playTime());
            },
        .dueIn =
            [] {
                PlayTime* clock = playTimeNow();
                return clock && PlayTime::isSet() ? clock->dueIn(runningScreen())
                                                  : std::numeric_limits<double>::infinity();
            },
    });
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The process may not come back from the background: what was played is kept now.
    progress_.record();
    engine::Director::getInstance()->stopAnimation();
    playTime_.save();
}

void GameApplication::applicationWillTerminate() {
    // The game left by the app's end counts as left: its last seconds are kept.
    progress_.leaveGame();
    playTime_.save();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

void GameApplication::incRateCounter() {
    stepCounter(StoredKeys::kRateCounter, cycleOneToThree);
}

void GameApplication::incKidozCounterComplete() {
    stepCounter(StoredKeys::kKidozCounterCompleted, cycleOneToThree);
}

void GameApplication::incKidozCounterAbort() {
    stepCounter(StoredKeys::kKidozCounterAborted, cycleZeroToThree);
}

}  // namespace gloomberry
