// The monkey soak as a test: GLOOMBERRY_SOAK_EVENTS events (CI: the count the
// build was configured with) from seed GLOOMBERRY_SOAK_SEED; a failure prints
// the seed and the command that replays the run exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/Monkey.h"
#include "tests/support/DumpReader.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempFolder.h"

namespace soak {
namespace {

// An unset or empty variable gives the fallback. Otherwise the leading decimal digits count: "12x"
// reads as 12, and text with no digits reads as 0, not as the fallback.
long envLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

class SoakTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the folder outlives every Monkey
    // made in the test body, which keeps its store file there.
    testsupport::TempFolder folder_{"soak"};
};

TEST_F(SoakTest, EveryCheckHoldsAfterEveryEventAndEveryBuiltScreenIsReached) {
    Options options;
    options.events = envLong("GLOOMBERRY_SOAK_EVENTS", GLOOMBERRY_SOAK_CI_EVENTS);
    // The seed is 32 bits wide, so a larger or negative value wraps (-1 becomes 4294967295). The
    // messages below print the value after the cast, which is the one the run used.
    options.seed = static_cast<std::uint32_t>(envLong("GLOOMBERRY_SOAK_SEED", 1));
    options.folder = folder_.str();
    options.assetRoot = GLOOMBERRY_ASSET_ROOT;

    Monkey monkey(options);
    const Report r = monkey.run();

    std::string reached;
    for (const auto& [screen, n] : r.visits)
        reached += " " + screen + "(" + std::to_string(n) + ")";
    // The figures are printed before anything is checked, so that a failing run shows them too.
    std::printf(
        "[ figures ] seed %u: %ld of %ld events survived, %ld frames (%ld drawn), %d launches\n",
        options.seed, r.events, options.events, r.frames, r.drawn, r.launches);
    std::printf("[ figures ] screens reached (visits):%s\n", reached.c_str());
    std::printf("[ figures ] parent lock: %d shown, %d answered from the dump\n", r.locksOpened,
                r.locksAnswered);
    std::printf("[ figures ] peak heap %.1f MiB, at most %ld nodes outside the running scene\n",
                r.peakHeapMiB, r.maxStrayNodes);
    if (!r.failure.empty()) {
        std::string events;
        for (const auto& e : r.lastEvents) events += "  " + e + "\n";
        // The replay count is failedAt + 1 because failedAt is taken as an index from zero: a
        // failure at event 41 needs 42 events to come round again. The same seed must go with it,
        // as the events are drawn from it.
        ADD_FAILURE() << "event " << r.failedAt << ": " << r.failure << "\nthe events before it:\n"
                      << events << "replay: GLOOMBERRY_SOAK_SEED=" << options.seed
                      << " GLOOMBERRY_SOAK_EVENTS=" << r.failedAt + 1 << " "
                      << ::testing::internal::GetArgvs()[0]
                      << " --gtest_filter=SoakTest.*   (or: bash tools/dev.sh soak "
                      << r.failedAt + 1 << " " << options.seed << ")";
        // ADD_FAILURE does not end the test. Without this return, a run cut short would also be
        // blamed for the screens it had no time to reach.
        return;
    }
    EXPECT_EQ(r.events, options.events);

    // Every screen of the screen map must be reached.
    Monkey probe(options);
    std::string unreached;
    // The probe never runs any events; it only says which screens can be built, and those names
    // are looked up in the visits of the finished run. The loop goes on after a miss, so one run
    // lists all the unreached screens.
    for (const std::string& screen : probe.builtScreens()) {
        if (r.visits.count(screen)) continue;
        unreached += " " + screen;
        ADD_FAILURE() << screen << " is built but the soak never reached it";
    }
    std::printf("[ figures ] built but not reached:%s\n",
                unreached.empty() ? " none" : unreached.c_str());
    // This goes over the visited screens, not the built ones, so a screen that was never reached
    // is not reported a second time as undrawn.
    for (const auto& [screen, n] : r.visits)
        EXPECT_TRUE(r.drawnScreens.count(screen)) << screen << " was reached but never drawn";
}

// The sample is written by hand so that the awkward cases are certain to occur: a null name,
// escaped quotes and a newline in a text, whole and fractional numbers, and a hidden menu whose
// children carry no visible field of their own.
TEST(DumpReader, ReadsTheGamesOwnDump) {
    const std::string json =
        R"({"scene":"MainMenuScene","t":1.5,"design":[1080.0,640.0],"visible":[1080.0,640.0],"root":)"
        R"({"class":"Scene","name":null,"x":0.0,"y":0.0,"z":0,"visible":true,"opacity":255,"scale":[1.0,1.0],)"
        R"("rotation":0.0,"bbox":[0.0,0.0,1080.0,640.0],"children":[{"class":"Menu","name":"lock","visible":false,)"
        R"("enabled":true,"bbox":[0,0,1080,640],"children":[{"class":"Label","name":"question","text":"SIX, \"ONE\"\n",)"
        R"("bbox":[10,20,30,40],"children":[]},{"class":"MenuItemImage","name":null,"tag":3,"enabled":true,)"
        R"("bbox":[1,2,3,4],"children":[]}]},{"class":"Sprite","name":"play","texture":"mainMenu/bn_play.png",)"
        R"("frame":null,"bbox":[100.5,200,50,60],"children":[]}]}})";
    const auto d = readDump(json);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->scene, "MainMenuScene");
    EXPECT_DOUBLE_EQ(d->t, 1.5);
    EXPECT_EQ(d->visibleWidth, 1080);
    const auto shown = d->shown();
    // Five nodes are in the sample, but only the root and the sprite count as shown: the menu has
    // visible false, which takes its label and its item with it.
    ASSERT_EQ(shown.size(), 2u) << "the hidden menu hides its children";
    EXPECT_EQ(shown[1]->name, "play");
    // The box is x, y, width, height, so the centre is 100.5 + 50 / 2 = 125.5.
    EXPECT_FLOAT_EQ(shown[1]->centreX(), 125.5f);
    const DumpNode& label = d->root->children[0].children[0];
    EXPECT_EQ(label.text, std::optional<std::string>("SIX, \"ONE\"\n"));
    EXPECT_FALSE(label.shown);
    EXPECT_EQ(label.parent->name, "lock");
    EXPECT_EQ(d->root->children[0].children[1].tag, std::optional<int>(3));

    // Input that is valid but lacks the tree, and a dump that has lost only its last brace, must
    // both give nothing, not a half-filled result.
    EXPECT_FALSE(readDump("{\"scene\":\"X\"}"));
    EXPECT_FALSE(readDump(json.substr(0, json.size() - 1)));
}

TEST(DumpReader, ReadsTheParentLockQuestion) {
    int d[3];
    ASSERT_TRUE(readLockQuestion("four, one, nine", d));
    // Packing the three digits into one number checks their values and their order in a single
    // comparison: 4, 1, 9 gives 419.
    EXPECT_EQ(d[0] * 100 + d[1] * 10 + d[2], 419);
    ASSERT_TRUE(readLockQuestion("  SEVEN ,TWO,  Eight ", d));
    EXPECT_EQ(d[0] * 100 + d[1] * 10 + d[2], 728);
    // Every language of the pack, as its lock writes it.
    for (const char* question : {"quatre, un, neuf", "vier, eins, neun", "dört, bir, dokuz",
                                 "cztery, jeden, dziewięć", "чотири, один, девʼять"}) {
        ASSERT_TRUE(readLockQuestion(question, d)) << question;
        EXPECT_EQ(d[0] * 100 + d[1] * 10 + d[2], 419) << question;
    }
    // Too few words, too many, a zero, numerals and an ordinary label are all refused, so other
    // text on a screen is not taken for a question.
    for (const char* no :
         {"", "one, two", "one, two, zero", "one, two, three, four", "1, 2, 3", "PLAY"})
        EXPECT_FALSE(readLockQuestion(no, d)) << no;
}

// The dump of a running game reads back whole: every node the engine holds
// shows up once.
class LiveDump : public gloomberry::testing::SceneFixture {};

TEST_F(LiveDump, EveryNodeOfTheRunningSceneIsRead) {
    launch();
    runFor(0.5);
    const auto d = readDump(dump());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->scene, runningClass());
    // A std::function, because the lambda has to call itself by name. Each node counts as 1 plus
    // its subtrees, the same way as in the live count below, so the two totals can be compared.
    std::function<long(const DumpNode&)> count = [&](const DumpNode& n) {
        long c = 1;
        for (const auto& k : n.children) c += count(k);
        return c;
    };
    std::function<long(const engine::Node*)> live = [&](const engine::Node* n) {
        long c = 1;
        for (const auto& k : n->getChildren()) c += live(k.get());
        return c;
    };
    // Nothing advances the game between taking the dump and this count, so both describe the same
    // moment.
    EXPECT_EQ(count(*d->root), live(director().getRunningScene()));
}

}  // namespace
}  // namespace soak
