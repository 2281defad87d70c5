// The game started over store files that no flush could have written, and
// over folders it cannot write: it starts as on a first launch, plays, and
// keeps what it writes in memory for the session.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "engine/Store.h"
#include "kit/StoredKeys.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SceneFixture.h"

namespace gloomberry::testing {
namespace {

namespace fs = std::filesystem;

struct BadFile {
    const char* name;
    void (*make)(const std::string& path);
};

void PrintTo(const BadFile& v, std::ostream* os) {
    *os << v.name;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

const std::string kGood = engine::Store::serialize({{"firsttime", 1}, {"rateCounter", 2}});

const BadFile kBadFiles[] = {
    {"Empty", [](const std::string& p) { writeBytes(p, ""); }},
    {"OneByte", [](const std::string& p) { writeBytes(p, "g"); }},
    {"Truncated", [](const std::string& p) { writeBytes(p, kGood.substr(0, kGood.size() - 5)); }},
    {"Random4KiB",
     [](const std::string& p) {
         std::mt19937 random(4096);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         writeBytes(p, bytes);
     }},
    {"HundredMegabytes",
     [](const std::string& p) {
         writeBytes(p, kGood);
         fs::resize_file(p, 100u << 20);  // sparse: costs no disk
     }},
};

class BadStoreAtStart : public SceneFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreAtStart, StartsAsAFirstLaunchAndRepairsTheFile) {
    GetParam().make(storePath_);
    testsupport::LogRecorder log;
    launch();
    runFor(3);

    EXPECT_FALSE(runningClass().empty());
    EXPECT_EQ(count(Fields{{"kind", "flurry"}}), 1) << "a damaged store is a first launch";
    EXPECT_EQ(store().getInteger(StoredKeys::kFirstTime), 1);
    EXPECT_EQ(log.count("damaged"), 1);
    EXPECT_LT(fs::file_size(storePath_), 4096u) << "the first flush replaced the bad file";
    engine::Store again;
    again.open(storePath_);
    EXPECT_EQ(again.getInteger(StoredKeys::kFirstTime), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadStoreAtStart, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The start makes the store's folders; where one cannot be made (a file holds its name), the
// game plays on with the store in memory.
TEST_F(SceneFixture, AStoreFolderThatCannotBeMadePlaysOnFromMemory) {
    folder_->write("not", "a file where the store's folder would go");
    storePath_ = dir_ + "/not/there/store";
    testsupport::LogRecorder log;
    launch();
    runFor(3);
    EXPECT_FALSE(runningClass().empty());
    EXPECT_EQ(store().getInteger(StoredKeys::kFirstTime), 1) << "kept in memory for the session";
    EXPECT_EQ(log.count("Store: cannot make the folder " + dir_ + "/not"), 1);
    EXPECT_GE(log.count("stay in memory"), 1);
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/not"));
}

}  // namespace
}  // namespace gloomberry::testing
