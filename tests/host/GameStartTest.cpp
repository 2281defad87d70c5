// The one start every host makes (the runner, the Android library, the browser,
// the benchmarks): what is in force once it has run, and how a start that
// cannot launch says why. No backends: the start itself draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/View.h"
#include "host/GameStart.h"
#include "tests/support/TempFolder.h"

namespace {

class OneSceneApp : public engine::Application {
public:
    explicit OneSceneApp(bool launches = true) : launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        if (!launches_) return false;
        engine::Director* d = engine::Director::getInstance();
        musicAtLaunch = d->settings().musicVolume;
        d->createView("One scene")
            .setDesignResolution({1080, 640}, engine::ResolutionPolicy::ExactFit);
        d->runWithScene(engine::Scene::createWith(std::make_shared<engine::Layer>()));
        return true;
    }

    int musicAtLaunch = -1;  // the music volume in force when the first screen is built

private:
    bool launches_;
};

class GameStartTest : public ::testing::Test {
protected:
    void TearDown() override {
        app_.reset();
        engine::Director::shutdown();
    }
    host::StartSettings settingsIn(const std::string& storePath) {
        host::StartSettings s;
        s.assetRoot = folder_.str();
        s.storePath = storePath;
        return s;
    }
    testsupport::TempFolder folder_{"game_start"};
    std::unique_ptr<OneSceneApp> app_;
};

// The grown-ups' settings stored by an earlier run, over the system-wide file's,
// are in force from the launch on, the first screen's making included, with no
// command line to bring them (an Android activity, a new browser visit); the
// store's folders are made on the way.
TEST_F(GameStartTest, LaunchPutsTheStoredAndSystemSettingsInForce) {
    const std::string storePath = folder_.file("data/gloomberry/store");
    folder_.write("settings.conf", "music = 30%\neffects = 20%\n");
    host::StartSettings s = settingsIn(storePath);
    s.systemSettingsPath = folder_.file("settings.conf");
    engine::Director& d = host::GameStart::startEngine(s);
    d.store().setInteger("settings-musicVolume", 40);
    d.store().setInteger("settings-mute", 1);
    ASSERT_TRUE(d.store().flush()) << "the start makes the store's folders";
    engine::Director::shutdown();

    engine::Director& again = host::GameStart::startEngine(s);
    EXPECT_EQ(engine::FileUtils::get().assetRoot(), folder_.str());
    std::string title, error;
    const bool launched =
        host::GameStart::launch([this] { app_ = std::make_unique<OneSceneApp>(); }, error,
                                [&](const std::string& t) { title = t; });
    ASSERT_TRUE(launched) << error;
    EXPECT_EQ(title, "One scene");
    EXPECT_EQ(again.settings().musicVolume, 40) << "the user's store outranks the system file";
    EXPECT_EQ(app_->musicAtLaunch, 40) << "in force before the first screen is built";
    EXPECT_TRUE(again.audio().isMuted());
    EXPECT_EQ(again.settings().effectsVolume, 20) << "a setting never stored takes the system's";
    EXPECT_FLOAT_EQ(again.audio().levels().music, 0.4f);
}

TEST_F(GameStartTest, AStartThatCannotLaunchSaysWhy) {
    struct Case {
        const char* what;
        bool makesApp;
        bool appLaunches;
        const char* error;
    };
    constexpr Case kCases[] = {
        {"a hook that makes nothing", false, false, "the start hook made no application"},
        {"an application that refuses", true, false, "the application did not launch"},
    };
    for (const Case& c : kCases) {
        host::GameStart::startEngine(settingsIn(folder_.file("store")));
        std::string error;
        bool titled = false;
        const bool launched = host::GameStart::launch(
            [&] {
                if (c.makesApp) app_ = std::make_unique<OneSceneApp>(c.appLaunches);
            },
            error, [&](const std::string&) { titled = true; });
        EXPECT_FALSE(launched) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_FALSE(titled) << c.what;
        app_.reset();
        engine::Director::shutdown();
    }
}

}  // namespace
