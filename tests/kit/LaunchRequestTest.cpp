// The command line's --launch N and --level L as the game reads them: the
// games and levels it opens, and every value it refuses with its log line.
#include <gtest/gtest.h>

#include <string>

#include "kit/LaunchRequest.h"

namespace gloomberry {
namespace {

TEST(LaunchRequestParse, GoodValuesOpenTheirGameAndBadOnesAreOneReasonAndTheUsualStart) {
    struct Case {
        const char* game;
        const char* level;
        int openGame, openLevel;
        // Searched for as a part of the message, so a short entry checks only the quoted value.
        const char* problem;  // "" when none
    };
    // A level of 0 means none was asked for. Game 2 counts themes from 1 to 4 where game 3 has
    // levels from 1 to 3, so 4 is good for one and refused for the other. A bad level drops the
    // game as well: "3" with "4" opens nothing. Trailing letters and numbers too large for an int
    // are refused, not cut short.
    const Case cases[] = {
        {"", "", 0, 0, ""},
        {"1", "", 1, 0, ""},
        {"7", "3", 7, 3, ""},
        {"4", "1", 4, 1, ""},
        {"2", "", 2, 0, ""},
        {"2", "4", 2, 4, ""},
        {"0", "", 0, 0, "--launch takes a game from 1 to 7, not \"0\""},
        {"8", "1", 0, 0, "--launch takes a game from 1 to 7, not \"8\""},
        {"hats", "", 0, 0, "not \"hats\""},
        {"4x", "", 0, 0, "not \"4x\""},
        {"-1", "", 0, 0, "not \"-1\""},
        {"99999999999", "", 0, 0, "not \"99999999999\""},
        {"3", "4", 0, 0, "--level takes a level from 1 to 3, not \"4\""},
        {"3", "0", 0, 0, "--level takes a level from 1 to 3, not \"0\""},
        {"2", "5", 0, 0, "--level takes a theme from 1 to 4 for game 2, not \"5\""},
        {"", "2", 0, 0, "--level 2 needs --launch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " / " + c.level);
        const LaunchRequest r = LaunchRequest::parse(c.game, c.level);
        EXPECT_EQ(r.game, c.openGame);
        EXPECT_EQ(r.level, c.openLevel);
        if (*c.problem) {
            EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
            // A find from the end limited to position 0 matches only at the start, so this checks
            // the prefix.
            EXPECT_EQ(r.problem.rfind("Launch: ", 0), 0u) << r.problem;
            EXPECT_NE(r.problem.find("starting at the main menu"), std::string::npos);
        } else {
            EXPECT_EQ(r.problem, "");
        }
    }
}

}  // namespace
}  // namespace gloomberry
