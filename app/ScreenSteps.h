// The screen map's steps walked: how a person reaches each screen of the map
// and plays it, in the runner's commands (docs/runner.md), from each row's
// Screens::Steps. Every tool that visits the screens goes by them (the
// benchmarks' tours, the callgrind frames, the window tour, the browser bench,
// the screenshots of the player's guide). A screen is reached from the screen
// it is entered from, by taps and waits a child (or, behind the parent lock, a
// grown-up) makes; "answer-lock" stands for reading the lock's three words and
// tapping their digits. Tools in other languages read the steps from the
// runner: `gloomberry --list-screens`.
//
//     std::string steps = ScreenSteps::route(nullptr, "SettingsScene");  // from the launch
//     std::string error = ScreenSteps::run(steps, [&](const std::string& c) { return ask(c); });
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gloomberry::ScreenSteps {

// The command that answers the open parent lock, as a grown-up reads it.
inline constexpr const char* kAnswerLock = "answer-lock";

// The commands from the screen `at` (nullptr: a fresh launch) to the screen `to`: back up
// until `at` is `to` or one of the screens `to` is entered through, then in. Empty when `to`
// is not on the map or cannot be reached.
std::string route(const char* at, const char* to);
// The digit taps ("tap @digit_5") that answer the lock whose question a dump line shows; empty
// when the dump shows no question it can read.
std::vector<std::string> lockAnswer(const std::string& dump);
// Plays commands (one a line) through ask, which sends one runner command and returns its
// answer line; answer-lock asks for a dump and taps the digits. Empty when every command
// answered "ok", else what went wrong.
std::string run(const std::string& commands,
                const std::function<std::string(const std::string&)>& ask);
// The table as the runner's --list-screens prints it: a line per screen of the map,
// CLASS TAB PACK TAB SHOT TAB ROUTE-FROM-THE-LAUNCH TAB PLAY, commands ';' apart.
void list(std::FILE* out);

}  // namespace gloomberry::ScreenSteps
