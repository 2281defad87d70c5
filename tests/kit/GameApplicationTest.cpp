/*
 * Launches the application against a temporary store and checks what a start does and leaves
 * behind: analytics, stored values, the view's design size and the first scenes. The fixture keeps
 * one store file for a whole test, so launching again within a test acts as the next run on the
 * same device. Other tests send the app to the background and back, step the three stored counters
 * through their wrap-around, and call the start hook without the fixture.
 */
#include <climits>
#include <fstream>

#include "app/StartHook.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/View.h"
#include "kit/AdPacing.h"
#include "kit/StoredKeys.h"
#include "tests/kit/AppFixture.h"
#include "tests/support/RecordingAnalyticsSink.h"

namespace gloomberry::testing {
namespace {

constexpr const char* kFirstLaunch = "App launched for the first time";

using Launch = AppFixture;

// The "firsttime" value written by the first launch is what silences the later two: they start
// both sinks again but send no event. The recording sink stays installed across launches, so it is
// cleared before the second round.
TEST_F(Launch, FirstLaunchIsRecordedOnceAndReportedToBothSinks) {
    auto sink = std::make_shared<RecordingAnalyticsSink>();
    Analytics::setSink(sink);
    launch();
    EXPECT_EQ(sink->calls(), (std::vector<std::string>{
                                 "start flurry",
                                 "start ga",
                                 std::string("event ") + kFirstLaunch + "|||0",
                                 std::string("flurry ") + kFirstLaunch,
                             }));
    EXPECT_EQ(storedOnDisk().at(StoredKeys::kFirstTime), 1);

    sink->clear();
    launch();
    launch();
    EXPECT_EQ(sink->calls(),
              (std::vector<std::string>{"start flurry", "start ga", "start flurry", "start ga"}));
    EXPECT_EQ(storedOnDisk().at(StoredKeys::kFirstTime), 1);
}

TEST_F(Launch, StepsRunInOrderAndTheFirstLaunchReachesTheTrace) {
    launch({1280, 720});
    // Positions in the trace of the steps a launch must take, in their required order. A negative
    // position means the record was not found, which the loop below reports before it compares
    // neighbours.
    const std::vector<int> order = {
        indexOf("Flurry sink started"),
        indexOf("Google Analytics sink started"),
        indexOf(Fields{{"kind", "store"}, {"key", "firsttime"}, {"value", 1}}),
        indexOf(Fields{{"kind", "store"}, {"op", "flush"}}),
        indexOf(Fields{{"kind", "event"},
                       {"category", "App launched for the first time"},
                       {"action", ""},
                       {"label", ""},
                       {"value", 0}}),
        indexOf(Fields{{"kind", "flurry"}, {"name", "App launched for the first time"}}),
        indexOf(Fields{{"key", "kidozCounter-Completed"}, {"value", 0}}),
        indexOf(Fields{{"key", "kidozCounter-Aborted"}, {"value", 0}}),
        indexOf("iOS device screen res is 1280.000000 x 720.000000"),
        indexOf(Fields{{"kind", "scene"}, {"class", "SplashScene"}}),
    };
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(order[i], 0) << "step " << i << " missing from the trace";
        if (i > 0) {
            EXPECT_LT(order[i - 1], order[i]) << "step " << i << " out of order";
        }
    }
    // The counter resets are not flushed: the only flush is the one after "firsttime".
    EXPECT_EQ(traceOf("store").size(), 4u);
    EXPECT_EQ(app_->storeKind, 2);
    EXPECT_EQ(app_->pickerMusicOn, 0);
    EXPECT_EQ(app_->stageCounter, 0);
    EXPECT_EQ(app_->levelCounter, 0);
    EXPECT_EQ(app_->stagePicks, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(engine::Application::glContextAttrs().depthBits, 24);
    EXPECT_EQ(engine::Application::glContextAttrs().stencilBits, 8);
}

TEST_F(Launch, AdCountersStartFromZeroWhateverTheyHeld) {
    // The reset must not depend on the old value, so the list has counts below, at and above the
    // wrap at 3, a negative one and the largest int.
    for (int held : {0, 1, 3, 4, 250, -7, INT_MAX}) {
        SCOPED_TRACE(held);
        // With "firsttime" already 1 this is not a first launch, which is why no event may be
        // traced below.
        writeStore({{StoredKeys::kFirstTime, 1},
                    {StoredKeys::kKidozCounterCompleted, held},
                    {StoredKeys::kKidozCounterAborted, held},
                    {StoredKeys::kRateCounter, 2}});
        launch();
        EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterCompleted), 0);
        EXPECT_EQ(store().getInteger(StoredKeys::kKidozCounterAborted), 0);
        EXPECT_EQ(store().getInteger(StoredKeys::kRateCounter), 2) << "the rate counter persists";
        EXPECT_TRUE(traceOf("event").empty());
    }
}

TEST_F(Launch, DamagedStoreMakesAFirstLaunchAndIsRewrittenCleanly) {
    // The last line breaks off before its value. The whole file is then rejected, including the
    // good "firsttime=1" line, so the launch counts as a first one and reports it again.
    std::ofstream(storePath_) << "gloomberry-store 1\nfirsttime=1\nrateCounter=";
    launch();
    EXPECT_EQ(traceOf("flurry").size(), 1u);
    std::ifstream in(storePath_);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsing the text directly shows whether the file itself was repaired; it must be checked
    // before the values are read through the optional.
    const auto parsed = engine::Store::parse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(parsed->at(StoredKeys::kFirstTime), 1);
}

TEST_F(Launch, SearchPathIsOnly2xAndTheDesignFollowsTheFrame) {
    struct Case {
        engine::Size frame;
        engine::Size design;
    };
    const Case cases[] = {
        {{2048, 1152}, {1024, 768}},
        {{1024, 600}, {1024, 600}},
        {{800, 480}, {540, 320}},
        {{0, 0}, {540, 320}},  // a window minimised at start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + " x " + std::to_string(c.frame.height));
        // Other paths are put in first, so finding only "2x" afterwards proves that the launch
        // replaces the list and does not add to it.
        engine::FileUtils::get().setSearchPaths({"1x", "hd"});
        launch(c.frame);
        EXPECT_EQ(engine::FileUtils::get().searchPaths(), std::vector<std::string>{"2x"});
        EXPECT_EQ(director().view().designSize(), c.design);
        EXPECT_EQ(director().view().title(), "Gloomberry");
        // Long enough to be past the splash scene, which gives way to the menu about one second
        // in.
        runFor(1.6);
        EXPECT_TRUE(showsMainMenu());
    }
}

TEST_F(Launch, KeepsAViewTheHostAlreadyMade) {
    host::StartSettings start;
    start.storePath = storePath_;
    // The view has to be set after the engine starts and before the launch, so that the
    // application finds one already there. Its title is kept, but the design size is still chosen
    // from its frame: 960 x 500 gives 960 x 640.
    host::GameStart::startEngine(start).setView(
        std::make_unique<engine::View>("host window", engine::Size{960, 500}));
    std::string error;
    ASSERT_TRUE(
        host::GameStart::launch([this] { app_ = std::make_unique<GameApplication>(); }, error))
        << error;
    EXPECT_EQ(director().view().title(), "host window");
    EXPECT_EQ(director().view().designSize(), (engine::Size{960, 640}));
    EXPECT_GE(indexOf("iOS device screen res is 960.000000 x 500.000000"), 0);
}

TEST_F(Launch, BackgroundStopsTheClockAndForegroundResumesWithoutAJump) {
    launch();
    runFor(0.5);
    // The trace must not grow from here until the app is back in the foreground.
    const size_t traced = trace_.size();
    app_->applicationDidEnterBackground();
    for (int i = 0; i < 600; ++i) director().mainLoop(1.0 / 60);  // ten seconds away
    EXPECT_NEAR(director().totalTime(), 0.5, 1e-6);
    EXPECT_EQ(trace_.size(), traced) << "going away touches no sound, store, ads or scenes";
    app_->applicationWillEnterForeground();
    EXPECT_EQ(trace_.size(), traced);
    // The clock goes on from 0.5, so this reaches 0.95 and the splash is still up; the next 0.1
    // reaches 1.05 and the menu shows. Had the ten seconds away been counted, the menu would be
    // there already.
    runFor(0.45);
    EXPECT_EQ(director().getRunningScene()->screenClassName(), "SplashScene");
    runFor(0.1);
    EXPECT_TRUE(showsMainMenu());
}

// --- the stored counters ----------------------------------------------------

struct CounterCase {
    const char* key;
    // The operation under test as a member pointer, so that one loop can run all three.
    void (GameApplication::*op)();
    int before;
    int after;
};

TEST_F(Launch, CounterOperationsWrapAroundAndFlush) {
    // The rate and completed counters go back to 1 from 3 or anything higher, while a negative
    // value just steps up. The aborted counter goes to 0 from exactly 3; past that it keeps
    // counting, 4 to 5, and stops at INT_MAX instead of overflowing.
    const CounterCase cases[] = {
        {StoredKeys::kRateCounter, &GameApplication::incRateCounter, 0, 1},
        {StoredKeys::kRateCounter, &GameApplication::incRateCounter, 2, 3},
        {StoredKeys::kRateCounter, &GameApplication::incRateCounter, 3, 1},
        {StoredKeys::kRateCounter, &GameApplication::incRateCounter, 9, 1},
        {StoredKeys::kRateCounter, &GameApplication::incRateCounter, -4, -3},
        {StoredKeys::kKidozCounterCompleted, &GameApplication::incKidozCounterComplete, 0, 1},
        {StoredKeys::kKidozCounterCompleted, &GameApplication::incKidozCounterComplete, 2, 3},
        {StoredKeys::kKidozCounterCompleted, &GameApplication::incKidozCounterComplete, 3, 1},
        {StoredKeys::kKidozCounterCompleted, &GameApplication::incKidozCounterComplete, 7, 1},
        {StoredKeys::kKidozCounterAborted, &GameApplication::incKidozCounterAbort, 0, 1},
        {StoredKeys::kKidozCounterAborted, &GameApplication::incKidozCounterAbort, 2, 3},
        {StoredKeys::kKidozCounterAborted, &GameApplication::incKidozCounterAbort, 3, 0},
        {StoredKeys::kKidozCounterAborted, &GameApplication::incKidozCounterAbort, 4, 5},
        {StoredKeys::kKidozCounterAborted, &GameApplication::incKidozCounterAbort, INT_MAX,
         INT_MAX},
    };
    launch();
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.before));
        store().setInteger(c.key, c.before);
        (app_.get()->*c.op)();
        EXPECT_EQ(store().getInteger(c.key), c.after);
        // Read back through a separate store opened on the file, so a value that stayed in memory
        // would fail.
        EXPECT_EQ(storedOnDisk()[c.key], c.after) << "each operation flushes";
    }
}

TEST_F(Launch, CountersCycleFromLaunch) {
    launch();
    std::vector<int> completed, aborted;
    for (int i = 0; i < 8; ++i) {
        app_->incKidozCounterComplete();
        app_->incKidozCounterAbort();
        completed.push_back(store().getInteger(StoredKeys::kKidozCounterCompleted));
        aborted.push_back(store().getInteger(StoredKeys::kKidozCounterAborted));
    }
    // The completed count repeats every three steps because it skips 0 after the launch; the
    // aborted one passes through 0 and repeats every four.
    EXPECT_EQ(completed, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(aborted, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
}

// --- the start hook -----------------------------------------------------------

TEST(StartHook, LogsUnderMainAndMakesTheOneApplication) {
    std::vector<std::string> lines;
    engine::Log::setEchoToStderr(false);
    const int id = engine::Log::addListener([&](const std::string& l) { lines.push_back(l); });
    // The application is a single global object, so one left over from an earlier test would make
    // the rest meaningless.
    ASSERT_EQ(engine::Application::getInstance(), nullptr);
    startHook();
    GameApplication* app = GameApplication::getDelegate();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), app);
    startHook();  // a second call keeps the first object
    EXPECT_EQ(GameApplication::getDelegate(), app);
    // The listener writes into a local vector and must go before that vector does.
    engine::Log::removeListener(id);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("main: ", 0), 0u) << lines.front();
    // Nothing else owns the object that the hook made, so the test deletes it.
    delete app;
}

}  // namespace
}  // namespace gloomberry::testing
