// How every host starts the game, once its backends are made: the director on
// the host's platform, pointed at the asset pack and the store (with the
// grown-ups' system-wide defaults under it), then the application made by the
// start hook, asked for its surface attributes and launched, and the stored
// settings put in force. The SDL session (host/Session: the runner, the
// Android library), the browser host and the benchmarks all start through
// these two steps, so no host starts the game another way; what a host adds
// (its command line, its locales, its input) comes after. launch follows
// startEngine: it needs the director.
//
//     GameStart::startEngine({.platform = platform, .assetRoot = "/assets", .storePath = path});
//     if (!GameStart::launch(gloomberry::startHook, error)) fail(error);
#pragma once

#include <functional>
#include <string>

#include "engine/Director.h"
#include "engine/Store.h"

namespace host {

using StartHook = std::function<void()>;

struct StartSettings {
    engine::Platform platform;  // the host's backends and its frame size
    std::string assetRoot;      // the folder holding 2x/
    std::string storePath;      // the store's file
    // The store's file operations; nullptr: the operating system's, on a file whose folders are
    // made first.
    engine::Store::FileOps* storeOps = nullptr;
    std::string systemSettingsPath;  // the system-wide settings file; empty: none
};

class GameStart {
public:
    // The director on settings.platform, its assets and its store. Replaces any earlier director.
    static engine::Director& startEngine(const StartSettings& settings);

    // Runs startHook (when set: a host whose start hook already ran passes none), then the
    // application's surface attributes and launch handler, and applies the stored settings.
    // showTitle, when set, gets the title of the view the application made. False with error
    // set (one line) when there is no application or it did not launch.
    static bool launch(const StartHook& startHook, std::string& error,
                       const std::function<void(const std::string&)>& showTitle = {});
};

}  // namespace host
