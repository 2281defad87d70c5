// Runs a runner binary (the touches-and-menus example) as a person's script
// would: headless, driven by a script, and reads its exit status, its
// standard output, its trace and its dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

#ifdef RUNNER_EXAMPLE

namespace {

// What one finished run left behind. A status of -1 means that no ordinary exit code could be
// read, so it can't be mistaken for the codes 0, 1 and 2 the tests expect.
struct ProcessResult {
    int status = -1;
    std::string out, err;
};

// The fixture goes through real files for all input and output. Because dir_ is a member and each
// test gets its own fixture object, runs within one test share the folder, while separate tests
// don't see each other's store, trace or dump.
class RunnerProcess : public ::testing::Test {
protected:
    // The runner with args, stdinText as its standard input; prefix goes before
    // the program (environment settings, a timeout).
    ProcessResult run(const std::string& args, const std::string& stdinText = "",
                      const std::string& prefix = "") {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the shell opens it. The file is written even for an empty stdinText, so
        // the redirection below has something to open and the runner meets the end of its input at
        // once.
        std::ofstream(dir_.file("in.txt")) << stdinText;
        // Only the paths added here are quoted. args and prefix go into the shell line as they
        // are, so callers quote their own paths, and a prefix must end with a space to stay apart
        // from the program's name.
        const std::string cmd = prefix + "'" + RUNNER_EXAMPLE + "' " + args + " <'" +
                                dir_.file("in.txt") + "' >'" + dir_.file("out.txt") + "' 2>'" +
                                dir_.file("err.txt") + "'";
        ProcessResult r;
        // std::system waits for the shell to finish, so the two output files are complete by the
        // time they are read below.
        const int raw = std::system(cmd.c_str());
        // The raw value is a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. WEXITSTATUS has a meaning only when WIFEXITED holds, hence the check first.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = testsupport::readText(dir_.file("out.txt"));
        r.err = testsupport::readText(dir_.file("err.txt"));
        return r;
    }

    // The seed is fixed so that runs are repeatable, and the store is kept inside the test's own
    // folder. Tests about the store's path or the options themselves spell out their arguments
    // instead.
    std::string headless() const {
        return "--headless --seed 7 --store '" + dir_.file("store") + "'";
    }

    testsupport::TempFolder dir_{"runner"};
};

TEST_F(RunnerProcess, ScriptDrivesTheSceneAndWritesDumpAndTrace) {
    // The wait is the one command here meant to take scene time, so the dump further down is
    // expected at t 0.5 even though two taps come before it.
    std::ofstream(dir_.file("s.txt")) << "wait 0.5\n"
                                         "tap @play\n"
                                         "tap 900 100\n"
                                         "dump "
                                      << dir_.file("d.json")
                                      << "\n"
                                         "expect-scene TouchesAndMenus\n"
                                         "shot "
                                      << dir_.file("s.png") << "\n";
    const ProcessResult r = run(headless() + " --trace '" + dir_.file("t.jsonl") + "' --script '" +
                                dir_.file("s.txt") + "'");
    // Stops the test on failure, since the trace, dump and picture read below would then be
    // missing or partial.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string trace = testsupport::readText(dir_.file("t.jsonl"));
    // The menu item fires on release over it; the layer hears only the other tap.
    EXPECT_NE(trace.find(R"("kind":"log","text":"play released over the button")"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"("text":"layer touch at 900, 100")"), std::string::npos);
    // The text has no closing quote, so it matches a touch at x 540 with whatever y, and the menu
    // item's tap must not have reached the layer.
    EXPECT_EQ(trace.find(R"("text":"layer touch at 540)"), std::string::npos);
    // rfind with position 0 can match only at the very start, which makes this a test of how the
    // trace begins.
    EXPECT_EQ(trace.rfind(R"({"t":)", 0), 0u);
    EXPECT_NE(trace.find(R"("kind":"end")"), std::string::npos);
    const std::string dump = testsupport::readText(dir_.file("d.json"));
    EXPECT_EQ(dump.rfind(R"({"scene":"TouchesAndMenus","t":0.5)", 0), 0u) << dump.substr(0, 80);
    EXPECT_NE(
        dump.find(R"("class":"MenuItemImage","name":"play","texture":"mainMenu/bn_play.png")"),
        std::string::npos);
    // A size check shows that a picture of some substance was written; it says nothing about what
    // is in it.
    EXPECT_GT(testsupport::readText(dir_.file("s.png")).size(), 1000u);
}

TEST_F(RunnerProcess, StandardInputAnswersEveryCommandOnce) {
    // Seven lines go in and four answers come out: the comment and the blank line get none, and
    // the last wait is not reached. If it were, its answer would land in rest.
    const ProcessResult r =
        run(headless() + " --script -",
            "wait 0.1\n# skipped\n\nfly away\ndump -\nexpect-scene Nope\nwait 1\n");
    EXPECT_EQ(r.status, 1);
    std::istringstream lines(r.out);
    std::string l1, l2, l3, l4, rest;
    std::getline(lines, l1);
    std::getline(lines, l2);
    std::getline(lines, l3);
    std::getline(lines, l4);
    std::getline(lines, rest);
    EXPECT_EQ(l1, "ok");
    // Over standard input an unknown command costs only an error line, and the dump after it is
    // still answered. The failed expectation is what ends the run, with status 1.
    EXPECT_EQ(l2, "error: unknown command 'fly'");
    EXPECT_EQ(l3.rfind(R"({"scene":"TouchesAndMenus")", 0), 0u);
    EXPECT_EQ(l4, "error: expected scene Nope, running TouchesAndMenus");
    EXPECT_EQ(rest, "");  // it stopped at the failed expectation
}

TEST_F(RunnerProcess, MalformedScriptAndBadOptionsExitTwoWithTheReason) {
    std::ofstream(dir_.file("bad.txt")) << "wait 1\n\ntap 1\n";
    const ProcessResult bad = run(headless() + " --script '" + dir_.file("bad.txt") + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 3: tap takes X Y or @NAME"), std::string::npos) << bad.err;

    const ProcessResult unknown = run("--headless --wobble");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown option '--wobble'"), std::string::npos);
    // One newline means one line of complaint, with no usage text after it.
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1);

    // The syntax is right here, so the fault shows only when the tap is carried out and is
    // answered on standard output rather than standard error.
    const ProcessResult missingNode = run(headless() + " --script -", "tap @nobody\n");
    EXPECT_EQ(missingNode.out, "error: no visible node named 'nobody'\n");
}

TEST_F(RunnerProcess, TraceToStandardOutputInterleavesWithAnswers) {
    const ProcessResult r = run(headless() + " --trace - --script -", "tap @play\nquit\n");
    ASSERT_EQ(r.status, 0);
    // Trace lines start with {"t": and the answers are plain lines, in the order things happened.
    const auto scene = r.out.find(R"({"t":0.0,"kind":"scene","class":"TouchesAndMenus"})");
    const auto logLine = r.out.find("play released over the button");
    // The search starts at the log line, so it finds only an answer that follows it. If the log
    // line were absent, logLine would be npos, this search would find nothing, and the check on ok
    // would fail.
    const auto ok = r.out.find("\nok\n", logLine);
    EXPECT_NE(scene, std::string::npos) << r.out;
    EXPECT_LT(scene, logLine);
    EXPECT_NE(ok, std::string::npos);
}

// Each failure a family could meet is one line naming the problem and exit 2.
TEST_F(RunnerProcess, FailuresAreOneLineThatNamesTheProblem) {
    // Nothing to show a window on: SDL's invisible drivers are refused at once
    // (timeout 5 turns a runner that plays on unseen into status 124).
    const std::string noDisplay =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER timeout 5 ";
    // expected is a fragment of the error line, not the whole of it.
    struct Case {
        std::string prefix, args, expected;
    };
    // The first two cases leave out --headless so that a window is asked for. The last two go
    // below the lower bound, once with zero and once with a negative width.
    const std::vector<Case> cases = {
        {noDisplay, "--store '" + dir_.file("store") + "'", "run with --headless"},
        {"SDL_VIDEODRIVER=offscreen timeout 5 ", "--store '" + dir_.file("store") + "'",
         "no display to open a window on"},
        {"", "--headless --frame 0x720", "each from 1 to 16384"},
        {"", "--headless --frame -1280x720", "each from 1 to 16384"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = run(c.args, "", c.prefix);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

TEST_F(RunnerProcess, HelpListsTheWindowsKeysAndFailsWhenItCannotBeWritten) {
    const ProcessResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* text :
         {"--kiosk", "--fullscreen", "--window", "--mute", "Escape", "F11", "M turns"})
        EXPECT_NE(help.out.find(text), std::string::npos) << text;

    // Built by hand because run() sends standard output to a file. Writes to /dev/full fail with
    // "No space left on device", so the status shows whether the runner noticed that its help was
    // lost.
    const std::string cmd =
        std::string("'") + RUNNER_EXAMPLE + "' --help >/dev/full 2>'" + dir_.file("err.txt") + "'";
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_NE(testsupport::readText(dir_.file("err.txt"))
                  .find("cannot write the help text: No space left"),
              std::string::npos);
}

TEST_F(RunnerProcess, AStoreFolderThatCannotBeMadeIsLoggedWithTheRealCause) {
    // A plain file where the store's folder should be: even root cannot make it.
    std::ofstream(dir_.file("blocker")) << "not a folder";
    std::ofstream(dir_.file("s.txt")) << "quit\n";
    // headless() is not used since the store path must lead through the blocker. The folder to
    // make is blocker/gloomberry, and its parent is a plain file, which gives "Not a directory".
    const ProcessResult r =
        run("--headless --store '" + dir_.file("blocker") + "/gloomberry/store'" + " --trace '" +
            dir_.file("t.jsonl") + "' --script '" + dir_.file("s.txt") + "'");
    EXPECT_EQ(r.status, 0) << "the game plays on, its values in memory";
    EXPECT_NE(testsupport::readText(dir_.file("t.jsonl"))
                  .find("Store: cannot make the folder " + dir_.file("blocker") +
                        "/gloomberry: Not a directory"),
              std::string::npos)
        << testsupport::readText(dir_.file("t.jsonl"));
}

}  // namespace

#endif
