/*
 * Runs a single scene inside the desktop host. The host gets a callback that builds the
 * application around the scene factory; once launched, the application prepares the view and
 * search path, then calls the factory. Going to the background stops the director's animation, and
 * coming back starts it again.
 */
#include "examples/ExampleApp.h"

#include <memory>

#include "desktop/Host.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/View.h"

namespace examples {
namespace {

class ExampleApplication : public engine::Application {
public:
    explicit ExampleApplication(SceneFactory f) : firstScene_(std::move(f)) {}

    bool applicationDidFinishLaunching() override {
        engine::Director* d = engine::Director::getInstance();
        if (!d->hasView()) d->createView("Gloomberry example");
        d->view().setDesignResolution({1080, 640}, engine::ResolutionPolicy::ExactFit);
        engine::FileUtils::get().setSearchPaths({"2x"});
        // The factory runs last because scenes read the visible size and name their pictures while
        // they are being built.
        d->runWithScene(firstScene_());
        return true;
    }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
    }

private:
    SceneFactory firstScene_;
};

}  // namespace

int run(int argc, char** argv, SceneFactory firstScene) {
    // Declared outside the callback so that the application lives until runHost returns.
    std::unique_ptr<ExampleApplication> app;
    return desktop::runHost(
        argc, argv, [&] { app = std::make_unique<ExampleApplication>(firstScene); },
        GLOOMBERRY_SOURCE_TREE_PACK);
}

}  // namespace examples
