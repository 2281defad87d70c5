// The session every SDL host plays through (the runner, the Android library):
// its store and launch reach the one start (GameStart), before any host of its
// own adds to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/View.h"
#include "host/Session.h"
#include "tests/support/TempFolder.h"

namespace {

class OneSceneApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* d = engine::Director::getInstance();
        d->createView("Session").setDesignResolution({1080, 640},
                                                     engine::ResolutionPolicy::ExactFit);
        d->runWithScene(engine::Scene::createWith(std::make_shared<engine::Layer>()));
        return true;
    }
};

// The grown-ups' settings stored by an earlier run are in force from the
// launch on, with no command line to bring them (an Android activity, a new
// browser visit).
TEST(Session, LaunchAppliesTheStoredSettings) {
    testsupport::TempFolder folder("session");
    {
        engine::Store earlier;
        earlier.open(folder.file("store"));
        earlier.setInteger("settings-musicVolume", 40);
        earlier.setInteger("settings-mute", 1);
        ASSERT_TRUE(earlier.flush());
    }
    host::SessionSettings s;
    s.headless = true;
    s.storePath = folder.file("store");
    std::string error;
    auto session = host::Session::open(s, error);
    ASSERT_TRUE(session) << error;
    OneSceneApp app;
    ASSERT_TRUE(session->launch({}, error)) << error;

    engine::Director& d = session->director();
    EXPECT_EQ(d.settings().musicVolume, 40);
    EXPECT_TRUE(d.settings().mute);
    EXPECT_TRUE(d.audio().isMuted());
    EXPECT_FLOAT_EQ(d.audio().levels().music, 0.4f);
    EXPECT_FLOAT_EQ(d.audio().levels().effects, 1.0f) << "a setting never stored keeps its default";
}

}  // namespace
