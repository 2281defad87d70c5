/*
 * Turns an asset name into an ordered list of candidate paths and returns the first that is
 * usable, and reads files whole within a size limit. The root, search paths and language folder
 * are combined afresh on each lookup and nothing is cached, so a changed setting applies from the
 * next call. fullPathFor and findAsset walk the same list but treat an unusable entry differently.
 * readAsset chains fullPathFor into readFile, which needs no instance and can be used on its own.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts as one.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join(const std::string& a, const std::string& b) {
    // An empty folder adds no slash; otherwise a relative name would become an absolute path.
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

std::vector<std::string> FileUtils::storedNamesFor(const std::string& name) {
    constexpr std::string_view kPng = ".png";
    // The strict comparison leaves a name that is just ".png" alone, as it has no stem to put
    // before ".webp".
    if (name.size() > kPng.size() && name.ends_with(kPng))
        return {name.substr(0, name.size() - kPng.size()) + ".webp", name};
    return {name};
}

std::vector<std::string> FileUtils::candidatesFor(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return {name};
    const std::vector<std::string> stored = storedNamesFor(name);
    std::vector<std::string> out;
    for (const std::string& dir : searchFolders()) {
        // With search path "2x", language folder "lang/fr" and name "a.png", the order under the
        // root is 2x/lang/fr/a.webp, 2x/lang/fr/a.png, 2x/a.webp, 2x/a.png. A PNG in the language
        // folder therefore wins over a WebP outside it.
        if (!languageFolder_.empty())
            for (const std::string& file : stored)
                out.push_back(join(join(dir, languageFolder_), file));
        for (const std::string& file : stored) out.push_back(join(dir, file));
    }
    return out;
}

std::vector<std::string> FileUtils::searchFolders() const {
    if (searchPaths_.empty()) return {root_};
    std::vector<std::string> dirs;
    for (const std::string& dir : searchPaths_) dirs.push_back(join(root_, dir));
    return dirs;
}

bool FileUtils::languageFolderHolds(const std::string& folder, const std::string& name) const {
    // Absolute names skip the language folder in candidatesFor, so no change of language can move
    // them.
    if (folder.empty() || name.empty() || name.front() == '/') return false;
    const std::vector<std::string> stored = storedNamesFor(name);
    for (const std::string& dir : searchFolders())
        for (const std::string& file : stored)
            if (isRegularFile(join(join(dir, folder), file))) return true;
    return false;
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    for (const std::string& p : candidatesFor(name)) {
        // A folder or FIFO at a candidate path is passed over and the search goes on, unlike in
        // findAsset.
        if (!isRegularFile(p)) continue;
        if (found_) found_(p);
        return p;
    }
    return "";
}

FileUtils::Lookup FileUtils::findAsset(const std::string& name, std::size_t maxBytes) const {
    for (const std::string& p : candidatesFor(name)) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) continue;  // nothing there (or a dangling link)
        // An unusable entry ends the search even if a later candidate would do, so the caller
        // hears of the problem instead of silently getting another file.
        if (!S_ISREG(st.st_mode)) return {"", "not a regular file"};
        if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
            return {"", "too large (" + std::to_string(st.st_size) + " bytes, over the limit of " +
                            std::to_string(maxBytes) + ")"};
        if (found_) found_(p);
        return {p, ""};
    }
    return {};
}

std::optional<std::vector<std::uint8_t>> FileUtils::readAsset(const std::string& name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    return readFile(path, kMaxAssetBytes);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& path,
                                                             std::size_t maxBytes,
                                                             std::string* whyNot, Kinds kinds) {
    auto fail = [&](std::string why) -> std::optional<std::vector<std::uint8_t>> {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    const bool regularOnly = kinds == Kinds::RegularOnly;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every way out below. The strerror text is built before this runs,
    // so close cannot change the errno being reported.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Checks the opened descriptor, not the path, so the answer holds for the file actually read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    if (regularOnly && !S_ISREG(st.st_mode)) return fail("not a regular file");
    if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");

    // The extra byte lets a file of unchanged size meet its end without growing the buffer: 10
    // bytes get a buffer of 11, one read returns 10 and the next returns 0.
    std::vector<std::uint8_t> bytes;
    // A regular file's size is known; anything else (or a file that grows
    // while read) is read in pieces up to one byte past the limit.
    bytes.resize(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1
                                     : std::min<size_t>(maxBytes + 1, 64 * 1024));
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // A full buffer of maxBytes + 1 already proves the file too long, so reading stops
            // there.
            if (bytes.size() > maxBytes) break;
            // With a limit of 100000, a pipe's buffer grows from 65536 to 100001, not to 131072.
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            // A signal arrived before any data was read; used is unchanged, so the same read is
            // tried again.
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
    bytes.resize(used);
    return bytes;
}

}  // namespace engine
