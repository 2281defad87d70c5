// The real runner started over store paths that hold something other than a
// store file: a folder, a FIFO, a null and a zero device of the test's own
// (made with mknod in the temporary folder), a link or a folder where the
// flush's temporary file goes, and a read-only folder. Each time the game
// reaches the main menu within a few seconds, nothing outside the store's
// folder changes and no device node is replaced. Then the runner's own
// files: a script that is a folder or a zero device, a trace to a full
// device, each of which must fail the run with one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Store.h"
#include "tests/reliability/ReliabilitySupport.h"
#include "tests/reliability/RunnerProcess.h"
#include "tests/support/FileText.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// What an entry is, so that a replaced one (a new inode, another kind, other
// bytes) shows: lstat's identity and, for regular files, the contents.
struct Identity {
    dev_t dev;
    ino_t ino;
    mode_t mode;
    dev_t rdev;
    std::string bytes;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return std::nullopt;
    Identity id{st.st_dev, st.st_ino, st.st_mode, st.st_rdev, {}};
    if (S_ISREG(st.st_mode)) id.bytes = testsupport::readText(p);
    return id;
}

std::map<std::string, Identity> snapshot(const fs::path& root) {
    std::map<std::string, Identity> out;
    if (auto id = identityOf(root)) out[root.string()] = *id;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::end(it); it.increment(ec))
        if (auto id = identityOf(it->path())) out[it->path().string()] = *id;
    return out;
}

// mknod of a character device with the null, zero or full device's numbers.
bool makeDevice(const fs::path& p, unsigned minorNumber, std::string& skip) {
    if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, minorNumber)) == 0) return true;
    skip = std::string("mknod refused (") + std::strerror(errno) +
           "): run as root, outside a container that forbids device nodes, for this row";
    return false;
}

struct StorePathCase {
    const char* name;
    // Puts the bad entry in place in the store's folder (victim: a file
    // outside it that a followed link would overwrite); sets skip and returns
    // false when this machine cannot make it.
    bool (*make)(const fs::path& folder, const fs::path& victim, std::string& skip);
    bool storeWritten;  // the values reach a store file beside the bad entry
    int storeLines;     // "Store:" lines expected on standard error (-1: not checked)
};

void PrintTo(const StorePathCase& c, std::ostream* os) {
    *os << c.name;
}

const StorePathCase kStorePaths[] = {
    {"FolderAtTheStorePath",
     [](const fs::path& folder, const fs::path&, std::string&) {
         return fs::create_directory(folder / "store");
     },
     false, 1},
    {"FifoAtTheStorePath",
     [](const fs::path& folder, const fs::path&, std::string&) {
         return ::mkfifo((folder / "store").c_str(), 0644) == 0;
     },
     false, 1},
    {"NullDeviceAtTheStorePath",
     [](const fs::path& folder, const fs::path&, std::string& skip) {
         return makeDevice(folder / "store", 3, skip);
     },
     false, 1},
    {"ZeroDeviceAtTheStorePath",
     [](const fs::path& folder, const fs::path&, std::string& skip) {
         return makeDevice(folder / "store", 5, skip);
     },
     false, 1},
    {"LinkAtTheTemporaryName",
     [](const fs::path& folder, const fs::path& victim, std::string&) {
         fs::create_symlink(victim, folder / "store.tmp");
         return true;
     },
     true, 0},
    {"FolderAtTheTemporaryName",
     [](const fs::path& folder, const fs::path&, std::string&) {
         return fs::create_directory(folder / "store.tmp");
     },
     true, 0},
    // Root ignores the permission bits and writes anyway; anyone else gets a
    // line for each failed flush.
    {"ReadOnlyFolder",
     [](const fs::path& folder, const fs::path&, std::string&) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
     },
     ::geteuid() == 0, ::geteuid() == 0 ? 0 : -1},
};

class StorePath : public ::testing::TestWithParam<StorePathCase> {};

TEST_P(StorePath, TheGameReachesTheMainMenuAndOnlyItsStoreChanges) {
    const StorePathCase& c = GetParam();
    TempFolder temp;
    const fs::path folder = temp.path() / "data", outside = temp.path() / "outside";
    fs::create_directories(folder);
    fs::create_directories(outside);
    const fs::path victim = outside / "precious.txt";
    std::ofstream(victim) << "a file the game must never write\n";
    std::string skip;
    if (!c.make(folder, victim, skip)) {
        if (!skip.empty()) GTEST_SKIP() << skip;
        FAIL() << "cannot make the case";
    }
    const auto outsideBefore = snapshot(outside);
    const auto storeBefore = identityOf(folder / "store");
    const auto devNullBefore = identityOf("/dev/null");
    const fs::path script = temp.path() / "menu.script";
    std::ofstream(script) << "wait 3\nexpect-scene MainMenuScene\n";

    // Twice: the second start meets whatever the first one's flushes left.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        const RunResult r = runRunner({"--headless", "--seed", "1", "--store",
                                       (folder / "store").string(), "--script", script.string()},
                                      temp.path(), kStartBoundSeconds);
        ASSERT_FALSE(r.hung) << "no main menu within " << kStartBoundSeconds << " s\n" << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        if (c.storeLines >= 0) {
            EXPECT_EQ(countLines(r.err, "Store:"), c.storeLines) << r.err;
        }
    }

    EXPECT_EQ(snapshot(outside), outsideBefore) << "a file outside the store's folder changed";
    EXPECT_EQ(identityOf("/dev/null"), devNullBefore);
    if (c.storeWritten) {
        engine::Store written;
        written.open((folder / "store").string());
        EXPECT_EQ(written.getInteger("firsttime"), 1) << "the values did not reach the file";
    } else {
        EXPECT_EQ(identityOf(folder / "store"), storeBefore)
            << "the entry at the store path changed";
    }
    // What a flush leaves: the store, and nothing new of its own.
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name == "store" || (name == "store.tmp" && fs::is_directory(e.path()))) continue;
        ADD_FAILURE() << "left in the store's folder: " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StorePath, ::testing::ValuesIn(kStorePaths),
                         [](const auto& info) { return std::string(info.param.name); });

// The runner's own files: a script it cannot read fails the run at once with
// exit 2; a trace it cannot write fails the run at its end; one line each.
struct RunnerFileCase {
    const char* name;
    // The runner's options for the bad file made in folder (false + skip: cannot make it).
    bool (*make)(const fs::path& folder, std::vector<std::string>& args, std::string& skip);
    int status;
    const char* line;  // on standard error
};

void PrintTo(const RunnerFileCase& c, std::ostream* os) {
    *os << c.name;
}

const RunnerFileCase kRunnerFiles[] = {
    {"ScriptIsAFolder",
     [](const fs::path& folder, std::vector<std::string>& args, std::string&) {
         fs::create_directory(folder / "script");
         args = {"--script", (folder / "script").string()};
         return true;
     },
     2, "cannot read the script"},
    {"ScriptIsAZeroDevice",
     [](const fs::path& folder, std::vector<std::string>& args, std::string& skip) {
         args = {"--script", (folder / "zero").string()};
         return makeDevice(folder / "zero", 5, skip);
     },
     2, "cannot read the script"},
    {"TraceToAFullDevice",
     [](const fs::path& folder, std::vector<std::string>& args, std::string& skip) {
         std::ofstream(folder / "menu.script") << "wait 3\nexpect-scene MainMenuScene\n";
         args = {"--script", (folder / "menu.script").string(), "--trace",
                 (folder / "full").string()};
         return makeDevice(folder / "full", 7, skip);
     },
     2, "cannot write the trace"},
};

class RunnerFile : public ::testing::TestWithParam<RunnerFileCase> {};

TEST_P(RunnerFile, FailsTheRunWithOneLine) {
    const RunnerFileCase& c = GetParam();
    TempFolder temp;
    std::vector<std::string> args;
    std::string skip;
    if (!c.make(temp.path(), args, skip)) GTEST_SKIP() << skip;
    args.insert(args.begin(), {"--headless", "--seed", "1", "--store", temp.file("store")});
    const RunResult r = runRunner(args, temp.path(), kStartBoundSeconds);
    ASSERT_FALSE(r.hung) << r.err;
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(countLines(r.err, c.line), 1) << r.err;
    EXPECT_EQ(countLines(r.err, "gloomberry:"), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerFile, ::testing::ValuesIn(kRunnerFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability
