/*
 * Passes each call straight to the page's Module.gbPacks object, which must exist by the first
 * call; no state is kept here.
 */
#include "platform/web/WebAssetPacks.h"

#include <emscripten.h>

namespace platform {
namespace {

// clang-format off
EM_JS(int, gbPackReady, (const char* pack), {
    return Module.gbPacks.isReady(UTF8ToString(pack)) ? 1 : 0;
});
// UTF8ToString makes a JS string of the name, so the page never holds the C pointer.
EM_JS(void, gbPackWaitFor, (const char* pack), {
    Module.gbPacks.waitFor(UTF8ToString(pack));
});
EM_JS(void, gbPackWaitOver, (), {
    Module.gbPacks.waitOver();
});
// clang-format on

}  // namespace

bool WebAssetPacks::isReady(const std::string& pack) {
    return gbPackReady(pack.c_str()) != 0;
}

void WebAssetPacks::waitFor(const std::string& pack) {
    gbPackWaitFor(pack.c_str());
}

void WebAssetPacks::waitOver() {
    gbPackWaitOver();
}

}  // namespace platform
