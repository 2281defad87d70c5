// The runner played through its line protocol (`--script -`), as an outside
// driver plays it: one runner process spoken to one command and one answer
// line at a time, and the few readings of a dump such drivers need. Shared
// by the runner drivers of the games.
//
//     Runner runner(dir, 11);
//     runner.ask("wait 1.6");
//     engine::Vec2 at;
//     if (centreOfTexture(runner.ask("dump -"), "mainMenu/bn_play.png", at)) runner.ask(tapAt(at));
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Geometry.h"
#include "tests/games/GameTestSupport.h"
#include "tests/support/ProtocolRunner.h"
#include "tests/support/TempFolder.h"

namespace gloomberry::testing {

// One runner process, spoken to one command and one answer line at a time.
class Runner : public testsupport::ProtocolRunner {
public:
    using ProtocolRunner::ProtocolRunner;
    double clock(const std::string& dump) { return dumpNumber(dump, "\"scene\"", "t"); }
};

// The centre of the first node showing this picture, from a dump.
inline bool centreOfTexture(const std::string& dump, const std::string& texture,
                            engine::Vec2& centre) {
    const size_t at = dump.find("\"texture\":\"" + texture + "\"");
    if (at == std::string::npos) return false;
    centre = dumpBox(dump, at).center();
    return true;
}

inline std::string tapAt(engine::Vec2 p) {
    return "tap " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// From the launch into the game picker as a child gets there: the splash
// fades to the main menu, the play button, the taxi's drive.
inline ::testing::AssertionResult enterPicker(Runner& runner) {
    if (runner.ask("wait 1.6") != "ok")
        return ::testing::AssertionFailure() << "the runner stopped";
    engine::Vec2 at;
    const std::string menu = runner.ask("dump -");
    if (!centreOfTexture(menu, "mainMenu/bn_play.png", at))
        return ::testing::AssertionFailure() << "no play button: " << menu.substr(0, 200);
    if (runner.ask(tapAt(at)) != "ok" || runner.ask("wait 4") != "ok")
        return ::testing::AssertionFailure() << "the runner stopped";
    return ::testing::AssertionSuccess();
}

// Taps the picker's sign (its picture) and waits out the fade into the game.
inline ::testing::AssertionResult openGame(Runner& runner, const std::string& sign,
                                           const std::string& game, const char* fade = "wait 1.1") {
    engine::Vec2 at;
    const std::string picker = runner.ask("dump -");
    if (!centreOfTexture(picker, sign, at))
        return ::testing::AssertionFailure() << "no sign " << sign << ": " << picker.substr(0, 80);
    if (runner.ask(tapAt(at)) != "ok" || runner.ask(fade) != "ok")
        return ::testing::AssertionFailure() << "the runner stopped";
    const std::string scene = dumpScene(runner.ask("dump -"));
    if (scene != game)
        return ::testing::AssertionFailure() << "running " << scene << ", not " << game;
    return ::testing::AssertionSuccess();
}

// Lines of a trace file that contain text.
inline int traceFileCount(const std::string& path, const std::string& text) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

// A temporary folder for a runner's store and trace, and the trace read back.
class RunnerTest : public ::testing::Test {
protected:
    int traceCount(const std::string& text) { return traceFileCount(dir_ + "/trace.jsonl", text); }

    testsupport::TempFolder folder_{"run"};
    const std::string dir_ = folder_.str();
};

}  // namespace gloomberry::testing
