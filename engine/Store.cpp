#include "engine/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {
namespace {

constexpr std::string_view kHeader = "gloomberry-store 1\n";
constexpr std::string_view kFooter = "end ";

std::uint32_t fnv1a(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool validKey(std::string_view key) {
    if (key.empty() || key.size() > 200) return false;
    for (unsigned char c : key)
        if (c < 0x21 || c == '=' || c == 0x7f) return false;
    return true;
}

bool writeAll(Store::FileOps& ops, int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ops.write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress and no reason: would loop for ever
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// True when nothing is at path or a regular file (also through a link).
bool regularOrAbsent(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

}  // namespace

int Store::openTemporary(std::string& tmp) {
    // Created afresh, never through a link and never an entry already there:
    // a planted link would have the store's bytes written wherever it points.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const std::string fixed = path_ + ".tmp";
    int fd = ops_->open(fixed.c_str(), flags, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Left by a flush that was cut short, or a link: the entry itself goes
        // (unlink never follows a link). Anything else there is left alone.
        struct stat st {};
        if (::lstat(fixed.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
            ::unlink(fixed.c_str()) == 0) {
            fd = ops_->open(fixed.c_str(), flags, 0644);
        }
    }
    if (fd >= 0) {
        tmp = fixed;
        return fd;
    }
    if (errno != EEXIST) return -1;
    // A folder or a device holds the usual name: a name of this flush's own.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name =
            fixed + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
        fd = ops_->open(name.c_str(), flags, 0644);
        if (fd >= 0) {
            tmp = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

int Store::FileOps::open(const char* path, int flags, int mode) {
    return ::open(path, flags, mode);
}
ssize_t Store::FileOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int Store::FileOps::sync(int fd) {
    return ::fsync(fd);
}
int Store::FileOps::close(int fd) {
    return ::close(fd);
}
int Store::FileOps::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
Store::FileOps& Store::FileOps::system() {
    static FileOps ops;
    return ops;
}

std::string Store::serialize(const std::map<std::string, int>& values) {
    std::string body(kHeader);
    for (const auto& [key, value] : values) body += key + "=" + std::to_string(value) + "\n";
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", fnv1a(body));
    return body + std::string(kFooter) + sum + "\n";
}

std::optional<std::map<std::string, int>> Store::parse(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    const auto footerAt = text.rfind(kFooter);
    if (footerAt == std::string_view::npos || footerAt < kHeader.size()) return std::nullopt;
    const std::string_view body = text.substr(0, footerAt);
    std::string_view sum = text.substr(footerAt + kFooter.size());
    if (sum.size() != 9 || sum.back() != '\n') return std::nullopt;
    sum.remove_suffix(1);
    std::uint32_t expected = 0;
    auto [end, ec] = std::from_chars(sum.data(), sum.data() + sum.size(), expected, 16);
    if (ec != std::errc() || end != sum.data() + sum.size() || expected != fnv1a(body))
        return std::nullopt;

    std::map<std::string, int> values;
    std::string_view lines = body.substr(kHeader.size());
    while (!lines.empty()) {
        const auto nl = lines.find('\n');
        if (nl == std::string_view::npos) return std::nullopt;
        const std::string_view line = lines.substr(0, nl);
        lines.remove_prefix(nl + 1);
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || !validKey(line.substr(0, eq))) return std::nullopt;
        int value = 0;
        const std::string_view num = line.substr(eq + 1);
        auto [p, e] = std::from_chars(num.data(), num.data() + num.size(), value);
        if (e != std::errc() || p != num.data() + num.size()) return std::nullopt;
        values[std::string(line.substr(0, eq))] = value;
    }
    return values;
}

void Store::open(const std::string& path) {
    path_ = path;
    values_.clear();
    unwritten_.clear();
    refusedTarget_ = false;
    damaged_ = writeFailed_ = false;
    struct stat st {};  // stays zeroed (no kind of file) when the path cannot be looked at
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return;  // no file yet: an empty store
    std::string why;
    auto bytes = FileUtils::readFile(path, kMaxFileBytes, &why);
    if (!bytes) {
        if (st.st_size > static_cast<off_t>(kMaxFileBytes) && S_ISREG(st.st_mode)) {
            // Reading it whole would cost memory for nothing: no store grows this big.
            log("Store: %s is damaged (%lld bytes); starting empty", path.c_str(),
                static_cast<long long>(st.st_size));
            damaged_ = true;
            return;
        }
        // A folder, a device or a FIFO is never read nor replaced by a flush.
        refusedTarget_ = !S_ISREG(st.st_mode);
        log("Store: cannot read %s: %s; starting empty%s", path.c_str(), why.c_str(),
            refusedTarget_ ? ", the values stay in memory" : "");
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (auto values = parse(text)) {
        values_ = std::move(*values);
    } else {
        log("Store: %s is damaged (%zu bytes); starting empty", path.c_str(), bytes->size());
        damaged_ = true;
    }
}

void Store::mergeFromFile() {
    if (path_.empty() || refusedTarget_) return;
    ops_->refresh(path_.c_str());
    const auto bytes = FileUtils::readFile(path_, kMaxFileBytes);
    if (!bytes) return;
    const auto values =
        parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!values) return;  // a damaged file has nothing to keep: the next flush replaces it
    for (const auto& [key, value] : *values)
        if (!unwritten_.count(key)) values_[key] = value;
}

void Store::reload() {
    mergeFromFile();
}

Store::Trouble Store::trouble() const {
    if (writeFailed_ || refusedTarget_) return Trouble::NotWritten;
    return damaged_ ? Trouble::Damaged : Trouble::None;
}

int Store::getInteger(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Store::setInteger(const std::string& key, int value) {
    if (!validKey(key)) {
        log("Store: refused key \"%s\" (empty, too long, or with spaces or '=')", key.c_str());
        return;
    }
    values_[key] = value;
    unwritten_.insert(key);
    Trace::emit("store", JsonObject().add("key", key).add("value", value));
}

bool Store::flush() {
    Trace::emit("store", JsonObject().add("op", "flush"));
    if (path_.empty()) return true;
    const bool written = write();
    writeFailed_ = !written;
    if (written) unwritten_.clear();
    return written;
}

bool Store::write() {
    // Only a regular file (or none) is ever replaced: a rename over a device
    // would replace the device.
    if (!regularOrAbsent(path_)) {
        if (!refusedTarget_)
            log("Store: %s is not a regular file; the values stay in memory", path_.c_str());
        refusedTarget_ = true;
        return false;
    }
    mergeFromFile();
    const std::string data = serialize(values_);
    std::string tmp;
    auto fail = [&](const char* step, int fd) {
        const int err = errno;
        if (fd >= 0) ops_->close(fd);
        if (!tmp.empty()) ::unlink(tmp.c_str());
        log("Store: %s failed for %s: %s; the values stay in memory", step, path_.c_str(),
            std::strerror(err));
        return false;
    };
    const int fd = openTemporary(tmp);
    if (fd < 0) return fail("open", -1);
    if (!writeAll(*ops_, fd, data)) return fail("write", fd);
    if (ops_->sync(fd) != 0) return fail("sync", fd);
    if (ops_->close(fd) != 0) return fail("close", -1);
    if (!regularOrAbsent(path_)) {  // it changed while the temporary file was written
        ::unlink(tmp.c_str());
        log("Store: %s is not a regular file; the values stay in memory", path_.c_str());
        refusedTarget_ = true;
        return false;
    }
    if (ops_->rename(tmp.c_str(), path_.c_str()) != 0) return fail("rename", -1);
    // The new file is in place; only its name's durability is left to settle.
    const int dir = ops_->open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    bool synced = dir >= 0 && ops_->sync(dir) == 0;
    int err = errno;
    if (dir >= 0 && ops_->close(dir) != 0 && synced) {
        synced = false;
        err = errno;
    }
    if (!synced)
        log("Store: syncing the folder of %s failed: %s; the values are written", path_.c_str(),
            std::strerror(err));
    return true;
}

}  // namespace engine
