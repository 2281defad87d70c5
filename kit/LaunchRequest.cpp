/*
 * Turns the two command-line texts into a checked request, or into one whose numbers stay 0 and
 * whose problem holds the log line. The game is checked first because it decides the range of the
 * level.
 */
#include "kit/LaunchRequest.h"

#include <charconv>

#include "engine/Settings.h"

namespace gloomberry {
namespace {

// A whole number from 1 to max, or 0.
int numberUpTo(std::string_view text, int max) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be the number: "4x" stops before the end, " 4" does not start, and an
    // overflow sets ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
    return n >= 1 && n <= max ? n : 0;
}

LaunchRequest refused(const std::string& why) {
    LaunchRequest r;
    r.problem = "Launch: " + why + "; starting at the main menu";
    return r;
}

}  // namespace

LaunchRequest LaunchRequest::parse(std::string_view game, std::string_view level) {
    if (game.empty() && level.empty()) return {};
    if (game.empty()) return refused("--level " + std::string(level) + " needs --launch");
    LaunchRequest r;
    r.game = numberUpTo(game, engine::Settings::kGames);
    if (r.game == 0)
        return refused("--launch takes a game from 1 to 7, not \"" + std::string(game) + "\"");
    if (level.empty()) return r;
    const bool themes = r.game == kDecorationGame;
    r.level = numberUpTo(level, themes ? kThemes : kLevels);
    // refused builds a fresh request, so a bad level drops the good game too.
    if (r.level == 0)
        return refused(std::string("--level takes ") +
                       (themes ? "a theme from 1 to 4 for game 2" : "a level from 1 to 3") +
                       ", not \"" + std::string(level) + "\"");
    return r;
}

}  // namespace gloomberry
