// The desktop runner of the game: see docs/runner.md.
#include <cstdio>
#include <string_view>

#include "app/ScreenSteps.h"
#include "app/StartHook.h"
#include "desktop/Host.h"

#ifndef GLOOMBERRY_SOURCE_TREE_PACK
#define GLOOMBERRY_SOURCE_TREE_PACK ""  // the packaged runner: the installed pack only
#endif

int main(int argc, char** argv) {
    // For the tools that visit every screen (docs/runner.md): the screen map and its steps.
    if (argc == 2 && std::string_view(argv[1]) == "--list-screens") {
        gloomberry::ScreenSteps::list(stdout);
        return 0;
    }
    return desktop::runHost(argc, argv, gloomberry::startHook, GLOOMBERRY_SOURCE_TREE_PACK);
}
