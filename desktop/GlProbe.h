// The renderer string of the GL ES 2 context a window would get, asked in a
// child process (this program started again with kGlProbeFlag), so that the
// runner can choose its renderer by it without loading the GL itself: a GL
// driver, once loaded, keeps its libraries (a CPU rasterizer's compiler among
// them, some 50 MiB) mapped for the rest of the process even after its
// context is gone.
//
//     if (auto name = desktop::probeGlRenderer(); name && platform::isCpuRasterizer(*name))
//         ...  // draw with the software renderer
#pragma once

#include <optional>
#include <string>

namespace desktop {

inline constexpr const char* kGlProbeFlag = "--probe-gl-renderer";

// In the child: prints GL_RENDERER of a hidden window's GL ES 2 context on a line of its own;
// the exit status (1 when no context could be made).
int runGlProbe();

// Starts this program with kGlProbeFlag and reads its line: nullopt when there is no display
// to ask, or no answer within five seconds.
std::optional<std::string> probeGlRenderer();

}  // namespace desktop
