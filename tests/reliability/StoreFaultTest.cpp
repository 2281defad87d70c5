// The store under faults: a writer killed at random moments and at every step
// of a flush, each file operation of a flush failing in turn, folders that
// cannot be written. After each, the file holds the last acknowledged values
// or the next ones, never garbage, and a failure is one log line.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "engine/Store.h"
#include "tests/reliability/ReliabilitySupport.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using engine::Store;
using Values = std::map<std::string, int>;

// Values of generation i: every key tells which flush it belongs to.
Values generation(int i) {
    return {{"firsttime", 1}, {"kidozCounter-Completed", i}, {"rateCounter", -i}, {"zz", i}};
}

void setAll(Store& store, const Values& values) {
    for (const auto& [k, v] : values) store.setInteger(k, v);
}

// Other files than the store in the folder: stale temporaries.
int strayFiles(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != "store") ++n;
    return n;
}

// Counts the file operations of a flush and makes the Nth fail (0: none), or
// kills the process just before it (in a child).
class FaultyOps : public Store::FileOps {
public:
    enum class Mode { Fail, Kill };
    FaultyOps(int failAt, int error, Mode mode = Mode::Fail)
        : failAt_(failAt), error_(error), mode_(mode) {}

    int open(const char* path, int flags, int mode) override {
        return hit("open") ? -1 : Store::FileOps::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // Short writes, so that a flush makes several and each can fail.
        return hit("write") ? -1 : Store::FileOps::write(fd, data, std::min<std::size_t>(size, 16));
    }
    int sync(int fd) override { return hit("sync") ? -1 : Store::FileOps::sync(fd); }
    int close(int fd) override {
        // A failed close still releases the descriptor, as the system's does.
        if (hit("close")) {
            Store::FileOps::close(fd);
            return -1;
        }
        return Store::FileOps::close(fd);
    }
    int rename(const char* from, const char* to) override {
        return hit("rename") ? -1 : Store::FileOps::rename(from, to);
    }

    int calls() const { return calls_; }
    const std::string& failedStep() const { return failed_; }
    bool renamed() const { return renamed_; }

private:
    bool hit(const char* step) {
        ++calls_;
        if (std::string(step) == "rename" && calls_ != failAt_) renamed_ = true;
        if (calls_ != failAt_) return false;
        if (mode_ == Mode::Kill) ::raise(SIGKILL);
        failed_ = step;
        errno = error_;
        return true;
    }
    int failAt_;
    int error_;
    Mode mode_;
    int calls_ = 0;
    std::string failed_;
    bool renamed_ = false;
};

class StoreFaultTest : public ::testing::Test {
protected:
    std::string path() const { return folder_.file("store"); }
    void writeGeneration(int i) {
        Store store;
        store.open(path());
        setAll(store, generation(i));
        ASSERT_TRUE(store.flush());
    }
    Values onDisk() const {
        Store store;
        store.open(path());
        return store.values();
    }
    // The file operations of one flush of generation 1 over generation 0.
    void countFlushSteps(int& steps) {
        writeGeneration(0);
        FaultyOps counter(0, 0);
        {
            Store store;
            store.open(path());
            store.setFileOps(&counter);
            setAll(store, generation(1));
            ASSERT_TRUE(store.flush());
        }
        steps = counter.calls();
    }

    TempFolder folder_;
    LogRecorder log_;
};

// A child flushes generation after generation and acknowledges each flush
// that returned on a pipe; the parent kills it at a random moment. The file
// must then hold the last acknowledged generation or the one after it.
TEST_F(StoreFaultTest, WriterKilledAtRandomMomentsLosesNothingAcknowledged) {
    writeGeneration(0);
    const int kills = envInt("GLOOMBERRY_STORE_KILLS", 1000);
    std::mt19937 random(envInt("GLOOMBERRY_STORE_KILL_SEED", 20240611));
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int acknowledged = 0;
    int midFlush = 0;  // kills that left a temporary file behind
    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            Store store;
            store.open(path());
            for (int i = store.getInteger("zz") + 1;; ++i) {
                setAll(store, generation(i));
                if (store.flush() && ::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;
        int ack = 0;
        while (::read(pipeFds[0], &ack, sizeof ack) == sizeof ack) acknowledged = ack;
        ::close(pipeFds[0]);
        const int stray = strayFiles(folder_.path());
        ASSERT_LE(stray, 1) << "round " << round;
        midFlush += stray;

        const Values found = onDisk();
        ASSERT_TRUE(found == generation(acknowledged) || found == generation(acknowledged + 1))
            << "round " << round << ": acknowledged " << acknowledged
            << ", found zz=" << found.count("zz");
        acknowledged = found.at("zz");
    }
    EXPECT_EQ(log_.count("damaged"), 0);
    EXPECT_GT(acknowledged, 0) << "no flush ever finished";
    std::printf("[ figures ] %d kills, %d mid-flush, last generation %d\n", kills, midFlush,
                acknowledged);
    RecordProperty("kills", kills);
    RecordProperty("mid_flush", midFlush);
}

// The same, deterministically: the writer dies just before each operation of
// its flush in turn.
TEST_F(StoreFaultTest, WriterKilledBeforeEachStepOfAFlush) {
    int steps = 0;
    ASSERT_NO_FATAL_FAILURE(countFlushSteps(steps));
    writeGeneration(0);
    ASSERT_GT(steps, 5);
    for (int n = 1; n <= steps; ++n) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyOps ops(n, 0, FaultyOps::Mode::Kill);
            Store store;
            store.open(path());
            store.setFileOps(&ops);
            setAll(store, generation(1));
            store.flush();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "step " << n;
        const Values found = onDisk();
        EXPECT_TRUE(found == generation(0) || found == generation(1)) << "step " << n;
        EXPECT_LE(strayFiles(folder_.path()), 1) << "step " << n;
        writeGeneration(0);
    }
}

struct Fault {
    int error;
    const char* name;
};

void PrintTo(const Fault& v, std::ostream* os) {
    *os << v.name;
}
constexpr Fault kFaults[] = {
    {ENOSPC, "NoSpace"}, {EIO, "IoError"}, {EACCES, "NoAccess"}, {EROFS, "ReadOnly"}};

class FailingStep : public StoreFaultTest, public ::testing::WithParamInterface<Fault> {};

// Every operation of a flush fails in turn: before the rename the old values
// stay on disk, after it the new ones are there; either way one log line
// names the step and the reason, the values stay in memory, and no temporary
// file is left.
TEST_P(FailingStep, TheOldValuesSurviveAndOneLineSaysWhy) {
    int steps = 0;
    ASSERT_NO_FATAL_FAILURE(countFlushSteps(steps));
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("operation " + std::to_string(n));
        writeGeneration(0);
        LogRecorder log;
        FaultyOps ops(n, GetParam().error);
        Store store;
        store.open(path());
        store.setFileOps(&ops);
        setAll(store, generation(1));
        const bool flushed = store.flush();
        ASSERT_FALSE(ops.failedStep().empty());
        EXPECT_EQ(store.values(), generation(1)) << "the session keeps its values";
        EXPECT_EQ(onDisk(), flushed ? generation(1) : generation(0));
        EXPECT_EQ(flushed, ops.renamed())
            << "a flush reports success exactly when the new file is in place";
        ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
        EXPECT_NE(log.lines()[0].find(std::strerror(GetParam().error)), std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(strayFiles(folder_.path()), 0);
        // The next flush, with the system's operations, succeeds.
        store.setFileOps(nullptr);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(onDisk(), generation(1));
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, FailingStep, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that refuses new files (root ignores permission bits, so the
// refusal comes through the operations when the tests run as root).
TEST_F(StoreFaultTest, ReadOnlyFolderKeepsTheValuesInMemory) {
    writeGeneration(0);
    struct ReadOnlyOps : Store::FileOps {
        int open(const char* path, int flags, int mode) override {
            if (flags & O_CREAT) {
                errno = EROFS;
                return -1;
            }
            return Store::FileOps::open(path, flags, mode);
        }
    } readOnly;
    const bool root = ::geteuid() == 0;
    if (!root) fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    Store store;
    store.open(path());
    if (root) store.setFileOps(&readOnly);
    EXPECT_EQ(store.values(), generation(0));
    setAll(store, generation(5));
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.values(), generation(5));
    EXPECT_EQ(log_.count("values stay in memory"), 2);
    if (!root) fs::permissions(folder_.path(), fs::perms::owner_all);
    EXPECT_EQ(onDisk(), generation(0));
}

TEST_F(StoreFaultTest, MissingFolderKeepsTheValuesInMemory) {
    Store store;
    store.open(folder_.file("gone/deeper/store"));
    EXPECT_TRUE(store.values().empty());
    setAll(store, generation(3));
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInteger("zz"), 3);
    EXPECT_EQ(log_.count("No such file or directory"), 1);
}

}  // namespace
}  // namespace reliability
