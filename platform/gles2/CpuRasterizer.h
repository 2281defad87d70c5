// Whether a GL context draws on the CPU, told by its GL_RENDERER string: Mesa's
// llvmpipe and softpipe, SwiftShader (also behind ANGLE), Windows' and Apple's
// software renderers. On such a context every fragment is the CPU's work, so a
// host that may choose draws with the software renderer instead.
//
//     const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
//     if (platform::isCpuRasterizer(name ? name : "")) ...
#pragma once

#include <string_view>

namespace platform {

bool isCpuRasterizer(std::string_view glRenderer);

}  // namespace platform
