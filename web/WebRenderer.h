// The renderer of the page: the GL ES 2 renderer on a WebGL 1 context of the
// page's canvas (#canvas). nullptr (and the game plays without drawing) when
// the browser gives no WebGL.
#pragma once

#include <memory>

#include "platform/gles2/Gles2Renderer.h"

namespace web {

// Lost and restored contexts are handled here: the renderer forgets its GL
// names and makes them again, and the director draws the next frame anew.
std::unique_ptr<platform::Gles2Renderer> makeWebRenderer();

}  // namespace web
