// The largest device frame a host takes: the runner's --frame and the Android
// library's launch refuse anything beyond it with the same words.
//
//     if (!host::frameSizeAllowed(w, h))
//         engine::log("a frame of %d x %d pixels (%s)", w, h, host::kFrameLimitText);
#pragma once

namespace host {

constexpr int kMaxFrameSide = 16384;
constexpr const char* kFrameLimitText = "1 to 16384 pixels a side";
constexpr bool frameSizeAllowed(long long width, long long height) {
    return width >= 1 && height >= 1 && width <= kMaxFrameSide && height <= kMaxFrameSide;
}

}  // namespace host
