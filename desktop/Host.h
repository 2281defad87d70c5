// The runner: wires a backend (an SDL window, or the headless offscreen
// renderer with a simulated clock) to the engine, starts the application
// through its start hook, and plays it: interactively in a window, or driven
// by a script (see docs/runner.md for the command line and the commands).
//
//     int main(int argc, char** argv) {
//         return desktop::runHost(argc, argv, gloomberry::startHook, "/src/assets");
//     }
#pragma once

#include <string>

#include "host/GameStart.h"

namespace desktop {

// The exit status of a run that found no asset pack, or an incomplete one.
inline constexpr int kExitNoAssetPack = 3;

// Returns the process exit status: 0, 1 (an expect-scene failed), 2 (bad
// options or a malformed script command) or kExitNoAssetPack.
// sourceTreePack: in a developer's build, the source tree's pack, played when
// none is installed beside the binary ("": the installed pack only).
int runHost(int argc, char** argv, const host::StartHook& startHook,
            const std::string& sourceTreePack = {});

}  // namespace desktop
