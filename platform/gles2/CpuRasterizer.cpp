#include "platform/gles2/CpuRasterizer.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

namespace {

// Lower-case pieces of the renderer strings of rasterizers that run on the CPU.
constexpr std::string_view kCpuRasterizers[] = {
    "llvmpipe",
    "softpipe",
    "swiftshader",
    "swrast",
    "software rasterizer",
    "microsoft basic render driver",
    "apple software renderer",
};

}  // namespace

bool isCpuRasterizer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(
        std::begin(kCpuRasterizers), std::end(kCpuRasterizers),
        [&](std::string_view piece) { return lower.find(piece) != std::string::npos; });
}

}  // namespace platform
