#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace

FileUtils& FileUtils::get() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setAssetRoot(std::string root) {
    root_ = std::move(root);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    if (searchPaths_.empty()) {
        const std::string p = join(root_, name);
        return isRegularFile(p) ? p : "";
    }
    for (const std::string& dir : searchPaths_) {
        const std::string p = join(join(root_, dir), name);
        if (isRegularFile(p)) return p;
    }
    return "";
}

std::optional<std::vector<std::uint8_t>> FileUtils::readAsset(const std::string& name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace engine
