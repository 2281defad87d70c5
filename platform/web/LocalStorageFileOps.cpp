#include "platform/web/LocalStorageFileOps.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace platform {
namespace {

// clang-format off
// A copy the caller frees, or null when there is no value (or no localStorage).
EM_JS(char*, gbStorageGet, (const char* key), {
    let value = null;
    try { value = window.localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
EM_JS(int, gbStorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

void LocalStorageFileOps::restore(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) ::mkdir(path.substr(0, slash).c_str(), 0755);
    char* value = gbStorageGet(key_.c_str());
    if (!value) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << value;
    std::free(value);
}

int LocalStorageFileOps::rename(const char* from, const char* to) {
    if (const int r = FileOps::rename(from, to); r != 0) return r;
    const auto bytes = engine::FileUtils::readFile(to, engine::Store::kMaxFileBytes);
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    if (!gbStorageSet(key_.c_str(), text.c_str())) {
        // The value stays as it was; the store keeps its values in memory.
        errno = ENOSPC;
        return -1;
    }
    return 0;
}

}  // namespace platform
