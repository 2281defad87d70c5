// Fuzz target: the runner's script parser. Any text is refused with a line
// number and a reason, or gives commands whose fields are in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const host::ParsedScript script = host::parseScript(text);
    if (!script.error.empty()) {
        if (script.error.rfind("line ", 0) != 0 || !script.commands.empty()) std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const host::ScriptCommand& c : script.commands) {
        if (c.line <= lastLine) std::abort();
        lastLine = c.line;
        if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > 1e6) std::abort();
        for (const host::ScriptPoint* p : {&c.from, &c.to})
            if (!std::isfinite(p->x) || !std::isfinite(p->y)) std::abort();
        if (c.keyCode < 0) std::abort();
    }
    return 0;
}
