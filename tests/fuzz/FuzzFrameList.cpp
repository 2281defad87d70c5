// Fuzz target: the sheet frame-list parser. Any text either is refused or
// gives frames that the sheet code can use without further checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/FrameList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto list = engine::parseFrameList(text, &error);
    if (!list) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (list->format != 2 && list->format != 3) std::abort();
    for (const engine::FrameDef& f : list->frames) {
        if (f.rect.w <= 0 || f.rect.h <= 0 || f.rect.x < 0 || f.rect.y < 0) std::abort();
        if (!(f.sourceSize.width > 0) || !(f.sourceSize.height > 0)) std::abort();
        const engine::RectI s = f.sheetRect();
        if (s.w * static_cast<long long>(s.h) <= 0) std::abort();
    }
    return 0;
}
