#include "kit/GameApplication.h"

#include <cassert>
#include <climits>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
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
constexpr int kStoreKindGooglePlay = 2;
constexpr const char* kMainMenuClass = "MainMenuScene";
constexpr const char* kSplashClass = "SplashScene";
constexpr float kIdleFadeSeconds = 1.0f;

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
    links_ = LinkConfig::load().value_or(LinkConfig());

    director->runWithScene(Screens::splash());
    // After the grown-ups' idle time, the next child starts at the main menu.
    director->setIdleHandler([] {
        engine::Director* d = engine::Director::getInstance();
        const engine::Scene* running = d->getRunningScene();
        if (!running || d->isInTransition()) return;
        const std::string name = running->screenClassName();
        if (name == kMainMenuClass || name == kSplashClass) return;
        engine::log("Idle for %d minutes: back to the main menu", d->settings().idleReturnMinutes);
        getDelegate()->progress().leaveGame(d->settings().idleReturnMinutes * 60.0);
        SceneKit::fadeTo(Screens::mainMenu(), kIdleFadeSeconds);
    });
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The process may not come back from the background: what was played is kept now.
    progress_.record();
    engine::Director::getInstance()->stopAnimation();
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
