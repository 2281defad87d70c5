// The persistent store: values survive a reopen, anything damaged reads as
// empty with a log line, and a flush killed at any moment leaves the old or
// the new values on disk, never a torn file.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/Store.h"
#include "tests/engine/EngineTestSupport.h"

namespace enginetest {
namespace {

using engine::Store;
using Values = std::map<std::string, int>;

// Each test gets its own folder and log recorder, so a test can reopen the same path with a second
// Store and check what was logged since the test began.
class StoreTest : public ::testing::Test {
protected:
    std::string path() const { return folder_.file("store"); }

    TempFolder folder_;
    LogRecorder log_;
};

TEST_F(StoreTest, ValuesSurviveAReopen) {
    // The two int limits and a negative number check that the text form keeps the full range and
    // the sign.
    const Values values{{"firsttime", 1},  {"game04_level", 7}, {"low", INT_MIN},
                        {"high", INT_MAX}, {"neg", -42},        {"dotted.key_9", 0}};
    {
        // The writing store goes out of scope before the second one opens, so the values compared
        // below can only have come from the file.
        Store store;
        store.open(path());
        for (const auto& [k, v] : values) store.setInteger(k, v);
        ASSERT_TRUE(store.flush());
    }
    Store again;
    again.open(path());
    EXPECT_EQ(again.values(), values);
    // A key that was never written reads as 0, just like the stored 0 of "dotted.key_9"; only the
    // comparison of values() tells the two apart.
    EXPECT_EQ(again.getInteger("never_written"), 0);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, TheLastFlushWins) {
    Store store;
    store.open(path());
    store.setInteger("a", 1);
    store.flush();
    store.setInteger("a", 2);
    store.setInteger("b", 3);
    store.flush();
    store.setInteger("a", 99);  // not flushed
    Store again;
    again.open(path());
    EXPECT_EQ(again.values(), (Values{{"a", 2}, {"b", 3}}));
}

TEST_F(StoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
    Store store;
    store.open(path());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(StoreTest, RefusedKeysAreLoggedAndNotStored) {
    Store store;
    // The file holds entries as key=value lines, so a key with "=" in it could not be read back
    // unambiguously. The four keys here give the four log lines expected below.
    for (const char* key : {"", "with space", "a=b", "tab\there"}) store.setInteger(key, 1);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(log_.count("refused key"), 4);
}

TEST_F(StoreTest, UnwritableFileKeepsTheValuesInMemory) {
    Store store;
    store.open(folder_.file("no/such/folder/store"));
    store.setInteger("a", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log_.count("values stay in memory"), 1);
    EXPECT_EQ(store.getInteger("a"), 5);
    EXPECT_EQ(store.trouble(), Store::Trouble::NotWritten);
}

// Fails every rename while told to: a full or refusing storage.
class RefusingOps : public Store::FileOps {
public:
    bool refuse = true;
    int rename(const char* from, const char* to) override {
        if (!refuse) return FileOps::rename(from, to);
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(StoreTest, TroubleTellsARefusedWriteUntilOneSucceedsAndDamageForTheSession) {
    folder_.write("store", "not a store");
    RefusingOps ops;
    Store store;
    store.setFileOps(&ops);
    store.open(path());
    EXPECT_EQ(store.trouble(), Store::Trouble::Damaged);
    store.setInteger("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.trouble(), Store::Trouble::NotWritten);
    ops.refuse = false;
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.trouble(), Store::Trouble::Damaged);
    store.open(path());
    EXPECT_EQ(store.trouble(), Store::Trouble::None);
    EXPECT_EQ(store.getInteger("a"), 1);
}

// Two writers of one file (two tabs, two processes), each with the whole
// store in memory: neither flush throws away what the other wrote.
TEST_F(StoreTest, TwoWritersOfOneFileKeepEachOthersChanges) {
    Store first, second;
    first.open(path());
    second.open(path());
    first.setInteger("music", 40);
    ASSERT_TRUE(first.flush());
    second.setInteger("mute", 1);
    ASSERT_TRUE(second.flush());
    EXPECT_EQ(second.getInteger("music"), 40) << "a flush takes in the other's values";
    first.setInteger("music", 50);
    first.setInteger("effects", 70);
    ASSERT_TRUE(first.flush());
    // A change made here and not yet written outlives a reload.
    second.setInteger("voice", 30);
    second.reload();
    EXPECT_EQ(second.getInteger("music"), 50);
    EXPECT_EQ(second.getInteger("voice"), 30);
    second.setInteger("music", 60);  // the later change of a key wins
    ASSERT_TRUE(second.flush());
    Store again;
    again.open(path());
    EXPECT_EQ(again.values(), (Values{{"effects", 70}, {"music", 60}, {"mute", 1}, {"voice", 30}}));
}

// Every file operation of a flush, in order, with what it acts on: the order
// is what makes a flush survive a power cut (the bytes are on disk before the
// new name points at them, and the name is on disk before the flush reports).
class RecordingOps : public Store::FileOps {
public:
    explicit RecordingOps(std::string store) : store_(std::move(store)) {}

    int open(const char* path, int flags, int mode) override {
        const int fd = Store::FileOps::open(path, flags, mode);
        const bool folder = (flags & O_DIRECTORY) != 0;
        (folder ? folder_ : file_) = fd;
        steps.push_back(std::string("open ") + (folder ? "folder" : name(path)));
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // The writes of one file are one step, however the bytes are cut.
        const std::string step = "write " + what(fd);
        if (steps.empty() || steps.back() != step) steps.push_back(step);
        return Store::FileOps::write(fd, data, size);
    }
    int sync(int fd) override {
        steps.push_back("sync " + what(fd));
        return Store::FileOps::sync(fd);
    }
    int close(int fd) override {
        steps.push_back("close " + what(fd));
        (fd == file_ ? file_ : folder_) = -1;  // the number may come back for the next open
        return Store::FileOps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        steps.push_back("rename " + name(from) + " " + name(to));
        return Store::FileOps::rename(from, to);
    }

    std::vector<std::string> steps;

private:
    std::string name(const char* path) const {
        const std::string p = path;
        return p.rfind(store_, 0) == 0 ? "store" + p.substr(store_.size()) : p;
    }
    std::string what(int fd) const {
        return fd == file_ ? "file" : fd == folder_ ? "folder" : "fd " + std::to_string(fd);
    }

    std::string store_;
    int file_ = -1, folder_ = -1;
};

TEST_F(StoreTest, AFlushSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    Store store;
    store.open(path());
    RecordingOps ops(path());
    store.setFileOps(&ops);
    for (int round = 0; round < 2;
         ++round) {  // the first flush makes the file, the second replaces it
        SCOPED_TRACE(round == 0 ? "a new file" : "a file replaced");
        ops.steps.clear();
        store.setInteger("a", round);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(ops.steps,
                  (std::vector<std::string>{"open store.tmp", "write file", "sync file",
                                            "close file", "rename store.tmp store", "open folder",
                                            "sync folder", "close folder"}));
    }
    store.setFileOps(nullptr);
}

// One way to spoil a file: make takes the text of a valid store and returns the damaged text. It
// is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Damage {
    const char* name;
    std::string (*make)(const std::string& good);
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

const Damage kDamages[] = {
    {"Garbage", [](const std::string&) { return std::string("hello, this is not a store\n"); }},
    {"Empty", [](const std::string&) { return std::string(); }},
    {"Binary", [](const std::string&) { return std::string("\0\1\2\xff\xfe", 5); }},
    {"TruncatedToHalf", [](const std::string& g) { return g.substr(0, g.size() / 2); }},
    {"TruncatedInTheChecksum", [](const std::string& g) { return g.substr(0, g.size() - 4); }},
    {"LastNewlineMissing", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"WrongChecksum",
     [](const std::string& g) {
         std::string d = g;
         // The last character is the newline, so size() - 2 is the checksum's last digit. Swapping
         // it for '0' or '1' always changes it yet leaves a digit, so the length and form stay
         // right.
         char& c = d[d.size() - 2];
         c = c == '0' ? '1' : '0';
         return d;
     }},
    {"ValueChangedUnderTheChecksum",
     [](const std::string& g) {
         std::string d = g;
         // Turns "a=1" into "a=7" and leaves the old checksum; this relies on the test below
         // serializing a as 1.
         d[d.find("a=1") + 2] = '7';
         return d;
     }},
    {"DataAfterTheChecksum", [](const std::string& g) { return g + "extra=1\n"; }},
};

class DamagedStore : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, ReadsAsEmptyWithOneLogLine) {
    const std::string good = Store::serialize({{"a", 1}, {"b", 22}});
    ASSERT_TRUE(Store::parse(good).has_value());
    folder_.write("store", GetParam().make(good));
    Store store;
    store.open(path());
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(log_.count("damaged"), 1) << "log: " << ::testing::PrintToString(log_.lines());
    EXPECT_EQ(store.trouble(), Store::Trouble::Damaged);
    // And the store is usable again afterwards.
    store.setInteger("a", 3);
    EXPECT_TRUE(store.flush());
    Store again;
    again.open(path());
    EXPECT_EQ(again.values(), (Values{{"a", 3}}));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A child process flushes in a loop, every value of a flush the same number,
// counting up from what it found; the parent kills it at random moments and
// reads the file each time.
TEST_F(StoreTest, FlushKilledAtAnyMomentLeavesOldOrNewValues) {
    {
        // A complete file must exist before the first kill, since a child may die before finishing
        // any flush. The zeros already fit the pattern a, a, -a checked in each round.
        Store first;
        first.open(path());
        first.setInteger("a", 0);
        first.setInteger("b", 0);
        first.setInteger("c", 0);
        ASSERT_TRUE(first.flush());
    }
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int last = 0;
    int interrupted = 0;  // kills that left a half-written temporary file
    constexpr int kKills = 100;
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Store store;
            store.open(path());
            // Continuing from the number found on disk keeps the counter rising across rounds. The
            // loop has no exit, so the child never runs on into the parent's checks.
            for (int i = store.getInteger("a") + 1;; ++i) {
                store.setInteger("a", i);
                store.setInteger("b", i);
                store.setInteger("c", -i);
                store.flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the file is read; the status then shows that
        // the signal ended it, not an exit of its own.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (std::filesystem::exists(path() + ".tmp")) ++interrupted;

        Store store;
        store.open(path());
        const int a = store.getInteger("a");
        // With a = 7 the file must hold 7, 7, -7; a mix such as 7, 7, -6 fails. A file read as
        // empty fails as well, because the keys themselves would be missing.
        ASSERT_EQ(store.values(), (Values{{"a", a}, {"b", a}, {"c", -a}})) << "round " << round;
        // Equal is allowed, as a child killed early may not have completed a new flush.
        ASSERT_GE(a, last) << "went back to older values in round " << round;
        last = a;
    }
    EXPECT_EQ(log_.count("damaged"), 0);
    EXPECT_GT(last, 0) << "the child never finished a flush";
    // Only reported, not asserted, because where the kills land depends on timing.
    RecordProperty("interrupted_mid_flush", interrupted);
}

}  // namespace
}  // namespace enginetest
