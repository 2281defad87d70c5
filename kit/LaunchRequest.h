// The game a run opens straight after the splash (the runner's --launch N
// and --level L, as written): game N, 1 to 7, at level L, 1 to 3, or, for the
// decoration game, which has themes instead of levels, its theme picker or
// theme L, 1 to 4. A value that names no game or level is one log line and
// the usual start at the main menu.
//
//     const LaunchRequest r = LaunchRequest::parse("4", "2");
//     if (r.game) open(r.game, r.level);
#pragma once

#include <string>
#include <string_view>

namespace gloomberry {

struct LaunchRequest {
    static constexpr int kDecorationGame = 2;
    static constexpr int kLevels = 3;
    static constexpr int kThemes = 4;

    int game = 0;         // 0: the usual start
    int level = 0;        // 0: none given (level 1; the decoration game's theme picker)
    std::string problem;  // the log line of a refused request; empty when none

    static LaunchRequest parse(std::string_view game, std::string_view level);
};

}  // namespace gloomberry
