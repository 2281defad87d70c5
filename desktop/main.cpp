// The desktop runner of the game: see docs/runner.md.
#include "app/StartHook.h"
#include "desktop/Host.h"

int main(int argc, char** argv) {
    return desktop::runHost(argc, argv, gloomberry::startHook);
}
