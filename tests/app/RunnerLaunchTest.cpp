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

// Starts the real runner as a child process and checks the trace lines it leaves behind. A test
// calls run(), which builds a shell command, waits for it to end and returns the trace, and then
// looks for lines by their fields with find(). The script, store, trace and dump share one folder
// that lives as long as the fixture. The order of run() calls therefore matters: the first in a
// test starts without a store, and later ones see what earlier ones saved.
class RunnerLaunch : public ::testing::Test {
protected:
    // Two seconds cover the splash, whose fade starts at 1 s and lasts 0.5 s.
    void SetUp() override { std::ofstream(dir_ + "/script.txt") << "wait 2\n"; }

    // Runs the runner on the shared store; returns its trace lines.
    std::vector<std::string> run(const std::string& frame = "1280x720",
                                 const std::string& options = "") {
        const std::string trace = dir_ + "/trace.jsonl";
        // Paths are quoted for the shell, but options is left bare so that it splits into words:
        // "--launch 4 --level 2" arrives as four arguments.
        const std::string cmd = std::string("'") + GLOOMBERRY_RUNNER +
                                "' --headless --seed 1 --frame " + frame + " --store '" + dir_ +
                                "/store' --trace '" + trace + "' --script '" + dir_ +
                                "/script.txt' " + options + " >'" + dir_ + "/out.txt' 2>&1";
        // std::system returns a wait status, not the exit code, so it has to be unpacked before
        // comparing with 0.
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        return testsupport::readLines(trace);
    }

    static int find(const std::vector<std::string>& lines, const Fields& fields, int from = 0) {
        return testsupport::indexMatching(lines, fields, from);
    }

    // Must stay above dir_: members are initialised in declaration order, and dir_ reads folder_.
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
    int at = 0;
    for (const auto& step : steps) {
        // Each search resumes at the previous match, so a step that appears only before it counts
        // as missing, while unrelated lines in between are allowed.
        at = find(first, step, at);
        // Stops here on -1, which must not become the next start or an index below.
        ASSERT_GE(at, 0) << "missing or out of order: step " << &step - steps.data() + 1;
    }
    // at still points to the last step, the fade. The number begins after five characters, and
    // std::stod stops where it ends.
    EXPECT_NEAR(std::stod(first[at].substr(5)), 1.0, 1e-6) << "the fade starts at 1 s";
    EXPECT_TRUE(matches(first[at], Fields{{"class", "MainMenuScene"}})) << first[at];

    // Same store but another frame size, so the 800 x 480 line below can't be left over from the
    // first run.
    const auto later = run("800x480");
    EXPECT_EQ(find(later, Fields{{"kind", "event"}}), -1);
    EXPECT_EQ(find(later, Fields{{"kind", "flurry"}}), -1);
    EXPECT_EQ(find(later, Fields{{"key", "firsttime"}}), -1);
    EXPECT_GE(find(later, Fields{{"text", "iOS device screen res is 800.000000 x 480.000000"}}), 0);
    EXPECT_GE(find(later, Fields{{"transition.type", "fade"}, {"transition.duration", 0.5}}), 0);
}

// --launch N [--level L]: the game after the splash, at its level (the hat
// game's badge counts the finds of its level: 3, 4 or 5), or the decoration
// game's theme picker or theme; every bad value is one log line and the main menu.
TEST_F(RunnerLaunch, LaunchOpensTheGameAfterTheSplashAndABadValueStartsAsUsual) {
    // Replaces the script from SetUp; the dump is taken after the wait, once the splash has faded.
    std::ofstream(dir_ + "/script.txt") << "wait 2\ndump " << dir_ << "/dump.json\n";
    struct Case {
        const char* options;
        const char* scene;
        const char* log;    // the one "Launch: ..." line (a closing quote: the whole line)
        const char* badge;  // the hat game's count_label; "" not checked
    };
    // Trace text is JSON, so a closing quote ends the message: "game 4" with it doesn't match
    // "game 4, level 2". Quotes inside a message appear escaped, hence the triple backslashes
    // around 8.
    const Case cases[] = {
        {"--launch 4", "Game04Scene", "Launch: game 4\"", "3"},
        {"--launch 4 --level 2", "Game04Scene", "Launch: game 4, level 2\"", "4"},
        {"--level 3 --launch 4", "Game04Scene", "Launch: game 4, level 3\"", "5"},
        {"--launch 1 --level 3", "Game01Scene", "Launch: game 1, level 3\"", ""},
        {"--launch 7", "Game07Scene", "Launch: game 7\"", ""},
        {"--launch 2", "Game02SelectionScene", "Launch: game 2\"", ""},
        {"--launch 2 --level 4", "Game02Scene", "Launch: game 2, theme 4\"", ""},
        {"--launch 8", "MainMenuScene", "Launch: --launch takes a game from 1 to 7, not \\\"8\\\"",
         ""},
        {"--launch hats", "MainMenuScene", "Launch: --launch takes a game", ""},
        {"--launch 5 --level 9", "MainMenuScene", "Launch: --level takes a level from 1 to 3", ""},
        {"--level 2", "MainMenuScene", "Launch: --level 2 needs --launch", ""},
        {"", "MainMenuScene", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const auto trace = run("1280x720", c.options);
        // The 0.5 s fade is the one leaving the splash, and its class names the screen being
        // entered.
        const int splashEnd = find(trace, Fields{{"kind", "scene"}, {"transition.duration", 0.5}});
        ASSERT_GE(splashEnd, 0);
        EXPECT_TRUE(matches(trace[splashEnd], Fields{{"class", c.scene}})) << trace[splashEnd];
        int launchLines = 0;
        for (const std::string& line : trace)
            launchLines += line.find("\"text\":\"Launch: ") != std::string::npos;
        // Counts every launch message whatever its wording, so a second or unexpected one fails
        // even when the right one is present.
        EXPECT_EQ(launchLines, c.log ? 1 : 0);
        bool logged = false;
        for (const std::string& line : trace)
            logged = logged ||
                     (c.log && line.find(std::string("\"text\":\"") + c.log) != std::string::npos);
        EXPECT_EQ(logged, c.log != nullptr) << (c.log ? c.log : "");
        if (*c.badge) {
            const std::string dump = testsupport::readText(dir_ + "/dump.json");
            const std::string want = "\"name\":\"count_label\"";
            const auto at = dump.find(want);
            // substr would throw if given npos.
            ASSERT_NE(at, std::string::npos);
            // The label's own object: its text comes before its children, if any.
            const std::string own = dump.substr(at, dump.find('}', at) - at);
            // Both quotes are part of the search, so a badge of "3" is not found in "30".
            EXPECT_NE(own.find(std::string("\"text\":\"") + c.badge + "\""), std::string::npos)
                << own;
        }
    }
}

}  // namespace
