// Fuzz target: the configuration file reader of the parents' pages. Any text
// gives a configuration whose every address passes the reader's own
// allow-list, so nothing else can reach the platform's link opener.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "kit/LinkConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    using gloomberry::LinkConfig;
    const LinkConfig config =
        LinkConfig::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    auto allowed = [](const std::string& a) {
        return a.empty() || LinkConfig::isAcceptedAddress(a);
    };
    if (!allowed(config.privacy())) std::abort();
    for (int n = 0; n <= LinkConfig::kEntries + 1; ++n) {
        const gloomberry::CatalogueEntry* e = config.entry(n);
        if ((n < 1 || n > LinkConfig::kEntries) && e) std::abort();
        if (e && (!allowed(e->googlePlay) || !allowed(e->amazon))) std::abort();
    }
    return 0;
}
