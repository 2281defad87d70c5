// The persistent integer key-value store, kept in one file. A key never
// written reads 0. A flush writes a temporary file beside the store, syncs it,
// renames it over the old file and syncs the folder, so a crash at any point
// leaves either the old or the new values, never a torn or empty file. A
// missing file is an empty store; a damaged one is logged and read as empty.
// When the file cannot be written the values live on in memory for the session.
// A file larger than any store could be (kMaxFileBytes) is damaged: it is not read.
// Only a regular file is read or replaced: a folder, a FIFO or a device at the
// path is one log line, and the values then stay in memory. The temporary file
// is always made new (never through a link, never over an entry already there).
//
// Another writer of the same file (a second tab, a second process) loses
// nothing: a flush first reads the file again and takes its values for every
// key this store has not changed since its own last write, and reload() does
// the same between flushes. What went wrong with the file (damaged at open,
// or the last flush refused) stays readable as trouble(), for the grown-ups.
//
//     Store store;
//     store.open("/home/kid/.local/share/gloomberry/store");
//     store.setInteger("firsttime", 1);
//     store.flush();
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Store {
public:
    // The file operations of a flush. Tests hand the store their own to make
    // any one of them fail; the default is the operating system's.
    class FileOps {
    public:
        virtual ~FileOps() = default;
        virtual int open(const char* path, int flags, int mode);
        virtual ssize_t write(int fd, const void* data, std::size_t size);
        virtual int sync(int fd);
        virtual int close(int fd);
        virtual int rename(const char* from, const char* to);
        // Brings the file at path up to date before it is read again (a copy
        // of it kept elsewhere, such as the browser's storage); nothing here.
        virtual void refresh(const char* path) {}
        static FileOps& system();
    };

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    enum class Trouble {
        None,
        Damaged,     // the file was damaged at open: its values were lost
        NotWritten,  // the last flush could not write it: the values live in memory only
    };

    // Reads the file at path (if any). Without open, the store is memory only.
    void open(const std::string& path);
    const std::string& path() const { return path_; }

    int getInteger(const std::string& key) const;
    void setInteger(const std::string& key, int value);
    // True when the values reached the file (or there is no file to write).
    bool flush();
    // Reads the file again: its values, with this store's unwritten changes over them.
    void reload();
    // A refused write outranks damage found at open; a later write that
    // succeeds ends it, damage stays for the session.
    Trouble trouble() const;
    void clear() { values_.clear(); }
    const std::map<std::string, int>& values() const { return values_; }

    // The file format, exposed for tests and fuzzing: std::nullopt when the
    // text is not a whole, undamaged store file.
    static std::optional<std::map<std::string, int>> parse(std::string_view text);
    static std::string serialize(const std::map<std::string, int>& values);

    // Not owned; nullptr puts the operating system's back.
    void setFileOps(FileOps* ops) { ops_ = ops ? ops : &FileOps::system(); }

private:
    // Opens a new temporary file beside the store; its name goes in tmp.
    int openTemporary(std::string& tmp);
    // The steps of a flush that has a file to write.
    bool write();
    // Takes the file's values for the keys not changed here since the last write.
    void mergeFromFile();

    std::string path_;
    bool refusedTarget_ = false;  // the path holds something else than a regular file
    std::map<std::string, int> values_;
    std::set<std::string> unwritten_;  // keys set since the last flush that reached the file
    bool damaged_ = false;
    bool writeFailed_ = false;
    FileOps* ops_ = &FileOps::system();
};

}  // namespace engine
