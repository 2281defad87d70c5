// Which GL_RENDERER strings count as rasterizers on the CPU: as Mesa, ANGLE and
// the desktop drivers spell them.
#include <gtest/gtest.h>

#include "platform/gles2/CpuRasterizer.h"

namespace {

// The table pairs names that share words but differ in answer, so one loose word cannot decide.
// "LLVM 15.0.6" stands in both the llvmpipe string and a radeonsi GPU's, and "ANGLE" and "Mesa"
// each appear on both sides. An empty string counts as not a CPU rasterizer.
TEST(CpuRasterizerTest, TellsCpuRasterizersFromGpus) {
    const struct {
        const char* renderer;
        bool cpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa OffScreen (swrast)", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"Microsoft Basic Render Driver", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"Mali-G76", false},
        {"ANGLE (Intel, Intel(R) UHD Graphics Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"", false},
    };
    // The string itself is printed on failure, as the cases have no other name.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::isCpuRasterizer(c.renderer), c.cpu) << c.renderer;
    }
}

}  // namespace
