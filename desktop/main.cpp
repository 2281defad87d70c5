// The desktop runner of the game: see docs/runner.md.
#include "app/StartHook.h"
#include "desktop/Host.h"

#ifndef GLOOMBERRY_SOURCE_TREE_PACK
#define GLOOMBERRY_SOURCE_TREE_PACK ""  // the packaged runner: the installed pack only
#endif

int main(int argc, char** argv) {
    return desktop::runHost(argc, argv, gloomberry::startHook, GLOOMBERRY_SOURCE_TREE_PACK);
}
