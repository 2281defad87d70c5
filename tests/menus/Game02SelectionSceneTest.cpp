#include "menus/Game02SelectionScene.h"
#include "tests/support/SceneFixture.h"
