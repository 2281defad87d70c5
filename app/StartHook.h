// The game's start hook: the host (the desktop runner, or the library's load
// entry on Android) calls it once, before launch. It writes one debug line
// under the tag "main" and creates the GameApplication, which then lives
// until the process ends.
//
//     gloomberry::startHook();
//     engine::Application::getInstance()->applicationDidFinishLaunching();
#pragma once

namespace gloomberry {

void startHook();

}  // namespace gloomberry
