// Two headless runs of the runner on one store: the first launch and a later one,
// as their traces show them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceQuery.h"

namespace {

using testsupport::Field;
using testsupport::Fields;
using testsupport::matches;

// Script, store, trace and output share one temporary folder per test. The store outlives a call
// of run(), which is what makes a second call in the same test a later launch.
class RunnerLaunch : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the script is on disk before
    // run() starts the runner.
    void SetUp() override { std::ofstream(dir_ + "/script.txt") << "wait 2\n"; }

    // Runs the runner on the shared store; returns its trace lines.
    std::vector<std::string> run(const std::string& frame = "1280x720") {
        const std::string trace = dir_ + "/trace.jsonl";
        const std::string cmd = std::string("'") + GLOOMBERRY_RUNNER +
                                "' --headless --seed 1 --frame " + frame + " --store '" + dir_ +
                                "/store' --trace '" + trace + "' --script '" + dir_ +
                                "/script.txt' >'" + dir_ + "/out.txt' 2>&1";
        // std::system returns a wait status, not an exit code, so WIFEXITED has to hold before
        // WEXITSTATUS means anything. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        return testsupport::readLines(trace);
    }

    static int find(const std::vector<std::string>& lines, const Fields& fields, int from = 0) {
        return testsupport::indexMatching(lines, fields, from);
    }

    // dir_ is initialised from folder_, and members are built in declaration order, so folder_ has
    // to stay first.
    testsupport::TempFolder folder_{"runner"};
    const std::string dir_ = folder_.str();
};

TEST_F(RunnerLaunch, FirstRunRecordsTheFirstLaunchAndALaterRunDoesNot) {
    const auto first = run();
    const std::vector<Fields> steps = {
        Fields{{"kind", "event"},
               {"category", "App launched for the first time"},
               {"action", ""},
               {"label", ""},
               {"value", 0}},
        Fields{{"kind", "flurry"}, {"name", "App launched for the first time"}},
        Fields{{"key", "kidozCounter-Completed"}, {"value", 0}},
        Fields{{"key", "kidozCounter-Aborted"}, {"value", 0}},
        Fields{{"text", "iOS device screen res is 1280.000000 x 720.000000"}},
        Fields{{"kind", "scene"}, {"class", "SplashScene"}},
        Fields{{"transition.type", "fade"}, {"transition.duration", 0.5}},
    };
    // Each search starts from the line the step before it matched, which turns the list into a
    // check of order as well as presence.
    int at = 0;
    for (const auto& step : steps) {
        at = find(first, step, at);
        ASSERT_GE(at, 0) << "missing or out of order: step " << &step - steps.data() + 1;
    }
    // at still points to the last step, the fade. substr(5) drops the five characters before the
    // time, and stod stops at the first character after the number.
    EXPECT_NEAR(std::stod(first[at].substr(5)), 1.0, 1e-6) << "the fade starts at 1 s";
    EXPECT_TRUE(matches(first[at], Fields{{"class", "MainMenuScene"}})) << first[at];

    // The other frame size marks the lines as this run's own: the 800 x 480 message could not come
    // from the first trace.
    const auto later = run("800x480");
    EXPECT_EQ(find(later, Fields{{"kind", "event"}}), -1);
    EXPECT_EQ(find(later, Fields{{"kind", "flurry"}}), -1);
    EXPECT_EQ(find(later, Fields{{"key", "firsttime"}}), -1);
    EXPECT_GE(find(later, Fields{{"text", "iOS device screen res is 800.000000 x 480.000000"}}), 0);
    EXPECT_GE(find(later, Fields{{"transition.type", "fade"}, {"transition.duration", 0.5}}), 0);
}

}  // namespace
