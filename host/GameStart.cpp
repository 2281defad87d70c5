#include "host/GameStart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SystemDefaults.h"
#include "engine/View.h"

namespace host {
namespace {

// Makes the folders of the store's path. When they cannot be made or written,
// the log names the folder and the system's reason once, here: the store's own
// failures later only see a file that cannot be opened.
void makeFolders(const std::string& path) {
    const auto lost = "; the settings and counters last only for this session";
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            engine::log("Store: cannot make the folder %s: %s%s", part.c_str(),
                        std::strerror(errno), lost);
            return;
        }
    }
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (::access(folder.c_str(), W_OK) != 0)
        engine::log("Store: cannot write in the folder %s: %s%s", folder.c_str(),
                    std::strerror(errno), lost);
}

}  // namespace

engine::Director& GameStart::startEngine(const StartSettings& settings) {
    engine::Director& director = *engine::Director::init(settings.platform);
    engine::log("Assets from %s", settings.assetRoot.c_str());
    engine::FileUtils::get().setAssetRoot(settings.assetRoot);
    if (settings.storeOps)
        director.store().setFileOps(settings.storeOps);
    else
        makeFolders(settings.storePath);
    director.store().open(settings.storePath);
    if (!settings.systemSettingsPath.empty())
        director.setSystemDefaults(engine::SystemDefaults::read(settings.systemSettingsPath));
    return director;
}

bool GameStart::launch(const StartHook& startHook, std::string& error,
                       const std::function<void(const std::string&)>& showTitle) {
    if (startHook) startHook();
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        error = "the start hook made no application";
        return false;
    }
    app->initGLContextAttrs();
    // In force before the first screen is built: the splash already speaks the
    // grown-up's language, at the grown-up's volumes.
    engine::Director& director = *engine::Director::getInstance();
    director.applyStoredSettings();
    if (!app->applicationDidFinishLaunching()) {
        error = "the application did not launch";
        return false;
    }
    if (showTitle && director.hasView()) showTitle(director.view().title());
    return true;
}

}  // namespace host
