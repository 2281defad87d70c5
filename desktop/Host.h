// The runner: wires a backend (an SDL window, or the headless offscreen
// renderer with a simulated clock) to the engine, starts the application
// through its start hook, and plays it: interactively in a window, or driven
// by a script (see docs/runner.md for the command line and the commands).
//
//     int main(int argc, char** argv) {
//         return desktop::runHost(argc, argv, gloomberry::startHook);
//     }
#pragma once

#include <functional>

namespace desktop {

using StartHook = std::function<void()>;

// Returns the process exit status: 0, 1 (an expect-scene failed) or 2 (bad
// options or a malformed script command).
int runHost(int argc, char** argv, const StartHook& startHook);

}  // namespace desktop
