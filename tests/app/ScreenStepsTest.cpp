// The screen map's steps, the one list every tool that visits the screens
// reads: each screen of the map has its row, its bench rows and its picture in
// the player's guide, and its steps really reach it in the headless runner,
// from the launch (screenshots, the browser bench) and from the screen before
// it (the window tour).
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScreenSteps.h"
#include "kit/Screens.h"
#include "tests/support/FileText.h"
#include "tests/support/ProtocolRunner.h"
#include "tests/support/TempFolder.h"

namespace {

namespace Screens = gloomberry::Screens;
namespace ScreenSteps = gloomberry::ScreenSteps;

const std::filesystem::path kSource = GLOOMBERRY_SOURCE_DIR;

std::vector<std::string> firstColumn(const std::filesystem::path& tsv) {
    std::vector<std::string> out;
    for (const std::string& line : testsupport::readLines(tsv))
        if (!line.empty() && line[0] != '#') out.push_back(line.substr(0, line.find('\t')));
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

TEST(ScreenSteps, EveryScreenOfTheMapHasItsStepsAndIsReachedFromTheLaunch) {
    for (const Screens::Screen& screen : Screens::all()) {
        SCOPED_TRACE(screen.className);
        const Screens::Steps& s = screen.steps;
        EXPECT_NE(s.shot, nullptr) << "give its row in app/Screens.cpp its steps";
        EXPECT_NE(s.enter, nullptr);
        EXPECT_NE(s.play, nullptr);
        if (s.from) {
            EXPECT_NE(Screens::find(s.from), nullptr) << s.from;
        }
        if (s.backTo) {
            EXPECT_NE(Screens::find(s.backTo), nullptr) << s.backTo;
        }
        EXPECT_NE(ScreenSteps::route(nullptr, screen.className), "")
            << "not reached from the launch";
    }
}

// The lists that are files, not read from the map at run time: the callgrind baseline and the
// player's guide with its pictures (tools/docs/screenshots.py writes both from the runner's list).
TEST(ScreenSteps, EveryScreenHasACallgrindRowAndAPictureInTheGuide) {
    const std::vector<std::string> baseline = firstColumn(kSource / "bench/callgrind-baseline.tsv");
    const std::string guide = testsupport::readText(kSource / "docs/player-guide.md");
    for (const Screens::Screen& screen : Screens::all()) {
        SCOPED_TRACE(screen.className);
        ASSERT_NE(screen.steps.shot, nullptr);
        EXPECT_TRUE(contains(baseline, screen.className))
            << "no row in bench/callgrind-baseline.tsv: bash bench/callgrind.sh --record";
        const std::string picture = std::string("images/") + screen.steps.shot + ".png";
        EXPECT_TRUE(std::filesystem::exists(kSource / "docs" / picture))
            << "no docs/" << picture << ": python3 tools/docs/screenshots.py";
        EXPECT_NE(guide.find("(" + picture + ")"), std::string::npos)
            << "docs/player-guide.md does not show " << picture;
    }
}

// The tools in other languages (the browser bench, the screenshots) read the table from the
// runner, a screen a line.
TEST(ScreenSteps, TheRunnerListsEveryScreenWithItsRouteFromTheLaunch) {
    FILE* p = ::popen((std::string("'") + GLOOMBERRY_RUNNER + "' --list-screens").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ASSERT_EQ(::pclose(p), 0);
    std::istringstream lines(out);
    size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string f; std::getline(row, f, '\t');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 5u) << line;
        ASSERT_LT(count, Screens::all().size());
        const Screens::Screen& screen = Screens::all()[count];
        EXPECT_EQ(fields[0], screen.className);
        EXPECT_EQ(fields[1], screen.pack);
        std::string route = ScreenSteps::route(nullptr, screen.className);
        std::replace(route.begin(), route.end(), '\n', ';');
        EXPECT_EQ(fields[3], route);
    }
    EXPECT_EQ(count, Screens::all().size());
}

TEST(ScreenSteps, RoutesGoBackUpToWhereTheTargetIsEnteredFrom) {
    // From a game to another: back to the picker, then in.
    EXPECT_EQ(ScreenSteps::route("Game02Scene", "Game03Scene"),
              "tap @back\nwait 1.5\ntap @back\nwait 1.5\ntap @game_3\nwait 2");
    // The settings page closes to the main menu, not to the page that opened it.
    EXPECT_EQ(ScreenSteps::route("SettingsScene", "MoreAppsScene"),
              "tap @close\nwait 1.5\ntap @showcase_holder\nwait 1\nanswer-lock\nwait 2");
    EXPECT_EQ(ScreenSteps::route("SelectionScene", "SelectionScene"), "");
    EXPECT_EQ(ScreenSteps::route(nullptr, "NoSuchScene"), "");
    // The main menu has no way back to the splash.
    EXPECT_EQ(ScreenSteps::route("MainMenuScene", "SplashScene"), "");
}

TEST(ScreenSteps, TheLockIsAnsweredFromItsQuestionInTheDump) {
    const std::string dump =
        R"({"scene":"MainMenuScene","root":{"children":[{"class":"Label","name":"lock_question",)"
        R"("text":"FIVE, seven, nine"}]}})";
    EXPECT_EQ(ScreenSteps::lockAnswer(dump),
              (std::vector<std::string>{"tap @digit_5", "tap @digit_7", "tap @digit_9"}));
    EXPECT_TRUE(ScreenSteps::lockAnswer(R"({"scene":"MainMenuScene","root":{}})").empty());
    std::string twoWords = dump;
    twoWords.replace(twoWords.find("FIVE, "), 6, "");
    EXPECT_TRUE(ScreenSteps::lockAnswer(twoWords).empty());
    std::string foreign = dump;
    foreign.replace(foreign.find("FIVE"), 4, "cinco");
    EXPECT_TRUE(ScreenSteps::lockAnswer(foreign).empty());
}

// Every screen from a fresh launch, as the screenshots and the browser bench reach it.
class ScreenStepsReach : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenStepsReach, FromTheLaunch) {
    testsupport::TempFolder dir("steps");
    testsupport::ProtocolRunner runner(dir.str(), 7);
    ASSERT_TRUE(runner.ok());
    const std::string failed =
        ScreenSteps::run(ScreenSteps::route(nullptr, GetParam()),
                         [&](const std::string& c) { return runner.ask(c); });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(runner.ask(std::string("expect-scene ") + GetParam()), "ok");
}

std::vector<const char*> screenNames() {
    std::vector<const char*> names;
    for (const Screens::Screen& s : Screens::all()) names.push_back(s.className);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenStepsReach, ::testing::ValuesIn(screenNames()),
                         [](const auto& info) { return std::string(info.param); });

// Every screen in the map's order in one run, each from the one before, as the window tour
// visits them (the way back up is walked too), each played by its script.
TEST(ScreenSteps, OneRunVisitsEveryScreenFromTheOneBefore) {
    testsupport::TempFolder dir("tour");
    testsupport::ProtocolRunner runner(dir.str(), 1);
    ASSERT_TRUE(runner.ok());
    auto ask = [&](const std::string& c) { return runner.ask(c); };
    const char* at = nullptr;
    for (const Screens::Screen& screen : Screens::all()) {
        SCOPED_TRACE(std::string("from ") + (at ? at : "the launch") + " to " + screen.className);
        ASSERT_EQ(ScreenSteps::run(ScreenSteps::route(at, screen.className), ask), "");
        ASSERT_EQ(runner.ask(std::string("expect-scene ") + screen.className), "ok");
        ASSERT_EQ(ScreenSteps::run(screen.steps.play, ask), "");
        at = screen.className;
    }
}

}  // namespace
