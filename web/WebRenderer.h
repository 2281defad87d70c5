// The renderer of the page: the GL ES 2 renderer on a WebGL 1 context of the
// page's canvas. nullptr (and the game plays without drawing) when the
// browser gives no WebGL.
#pragma once

#include <memory>

#include "engine/platform/Renderer.h"

namespace web {

std::unique_ptr<engine::Renderer> makeWebRenderer(int width, int height);

}  // namespace web
