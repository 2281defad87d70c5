// Fuzz target: the store file reader. Any bytes are refused or read as values
// that write back to a file which reads as the same values. The input is
// tried as it is and, so that the fuzzer gets past the checksum to the lines
// beneath it, once more as the body of a file with a correct header and footer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Store.h"

namespace {

void check(std::string_view text) {
    const auto values = engine::Store::parse(text);
    if (!values) return;
    const auto again = engine::Store::parse(engine::Store::serialize(*values));
    if (!again || *again != *values) std::abort();
}

// The file format's checksum (FNV-1a over header and lines).
std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(text);
    const std::string body = "gloomberry-store 1\n" + std::string(text);
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", fnv1a(body));
    check(body + "end " + sum + "\n");
    return 0;
}
