/*
 * Asks the accept rule first, so a refused address, or a missing rule, returns false without
 * reaching the page.
 */
#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

namespace platform {
namespace {

// clang-format off
EM_JS(int, gbOpenLink, (const char* url), {
    return Module.gbLinks.open(UTF8ToString(url)) ? 1 : 0;
});
// clang-format on

}  // namespace

bool WebUrlOpener::open(const std::string& url) {
    if (!accept_ || !accept_(url)) return false;
    return gbOpenLink(url.c_str()) != 0;
}

}  // namespace platform
