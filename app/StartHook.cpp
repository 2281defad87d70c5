#include "app/StartHook.h"

#include "engine/Log.h"
#include "kit/GameApplication.h"

namespace gloomberry {

void startHook() {
    engine::log("main: native start hook: creating the application");
    if (engine::Application::getInstance()) {
        engine::log("main: the application already exists; keeping it");
        return;
    }
    // Deliberately never deleted: the application object lives as long as the process.
    new GameApplication();
}

}  // namespace gloomberry
