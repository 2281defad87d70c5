#include "bench/WindowTour.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "bench/BenchClock.h"
#include "bench/LineProcess.h"
#include "bench/Report.h"
#include "bench/SceneTable.h"

namespace bench {
namespace {

// Stands in a route for answering the parent lock that the step before opened.
constexpr const char* kAnswerLock = "answer-lock";

// How each screen of the table is reached from the one before it, in runner
// commands, with the time each fade and entrance takes.
const std::map<std::string, std::string>& routes() {
    static const std::map<std::string, std::string> table = {
        // The launch shows the splash; it fades to the main menu after 1 s, over 0.5 s.
        {"SplashScene", ""},
        {"MainMenuScene", "wait 0.7"},
        // The taxi leaves for 1 s, then a 0.5 s fade.
        {"SelectionScene", "tap @play\nwait 1.6"},
        {"Game01Scene", "tap @game_1\nwait 2"},
        {"Game02SelectionScene", "tap @back\nwait 1.5\ntap @game_2\nwait 2"},
        {"Game02Scene", "tap @theme_1\nwait 2"},
        // Back to the theme picker, then to the picker.
        {"Game03Scene", "tap @back\nwait 1.5\ntap @back\nwait 1.5\ntap @game_3\nwait 2"},
        {"Game04Scene", "tap @back\nwait 1.5\ntap @game_4\nwait 2"},
        {"Game05Scene", "tap @back\nwait 1.5\ntap @game_5\nwait 2"},
        {"Game06Scene", "tap @back\nwait 1.5\ntap @game_6\nwait 2"},
        {"Game07Scene", "tap @back\nwait 1.5\ntap @game_7\nwait 2"},
        // The door slides up for 0.8 s, then a 1 s fade.
        {"DoorScene", "tap @back\nwait 1.5\ntap @door\nwait 1.9"},
        // To the main menu, and through the info button's lock.
        {"FocusAreasScene", std::string("tap @back\nwait 1.5\ntap @back\nwait 1.6\ntap @info\n") +
                                kAnswerLock + "\nwait 1.5"},
        // Back to the main menu, and through the showcase's lock.
        {"MoreAppsScene", std::string("tap @close\nwait 1.5\ntap @showcase_holder\nwait 1\n") +
                              kAnswerLock + "\nwait 2"}};
    return table;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// A screen's own wait, shortened by scale but to no less than a second (or its
// length): the next route's taps need the screen settled.
std::string scaledWait(const std::string& line, double scale) {
    if (line.rfind("wait ", 0) != 0 || scale == 1) return line;
    const double seconds = std::atof(line.c_str() + 5);
    return fmt("wait %.3f", std::min(seconds, std::max(1.0, seconds * scale)));
}

// Whether a dump line is of the screen called name.
bool shows(const std::string& dump, const std::string& name) {
    return dump.find("\"scene\":\"" + name + "\"") != std::string::npos;
}

// The route's last wait is followed by up to this many tenths of a second, for a slow machine.
constexpr int kSettleTries = 50;
// The second half of the longest fade between screens (1 s).
constexpr const char* kRestOfFade = "wait 0.6";

// The digit buttons the open lock asks for ("five, seven, nine"), from a dump line.
std::vector<std::string> askedDigits(const std::string& dump) {
    static const std::map<std::string, int> words = {{"one", 1},   {"two", 2},   {"three", 3},
                                                     {"four", 4},  {"five", 5},  {"six", 6},
                                                     {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::vector<std::string> digits;
    const size_t at = dump.find("\"name\":\"lock_question\"");
    const size_t text = at == std::string::npos ? at : dump.find("\"text\":\"", at);
    if (text == std::string::npos) return digits;
    const size_t from = text + 8;
    std::istringstream question(dump.substr(from, dump.find('"', from) - from));
    for (std::string word; std::getline(question >> std::ws, word, ',');) {
        auto it = words.find(word);
        if (it == words.end()) return {};
        digits.push_back("tap @digit_" + std::to_string(it->second));
    }
    return digits;
}

}  // namespace

WindowTour playWindowTour(const WindowTourOptions& o) {
    WindowTour tour;
    const double t0 = wallSeconds();
    LineProcess runner(
        {o.runner, "--renderer", o.renderer, "--seed", "1", "--store", o.store, "--script", "-"});
    if (!runner.started()) {
        tour.error = "the runner did not start";
        return tour;
    }
    auto run = [&](const std::string& command) {
        if (command == kAnswerLock) {
            const std::vector<std::string> digits = askedDigits(runner.ask("dump -"));
            if (digits.size() != 3) {
                tour.error = "the parent lock's question was not found";
                return false;
            }
            for (const std::string& tap : digits)
                if (runner.ask(tap) != "ok") {
                    tour.error = tap + " failed";
                    return false;
                }
            return true;
        }
        const std::string answer = runner.ask(command);
        if (answer != "ok") tour.error = command + ": " + answer;
        return answer == "ok";
    };
    for (const SceneEntry& entry : sceneTable()) {
        auto route = routes().find(entry.name);
        if (route == routes().end()) {
            tour.error = "no route to " + entry.name;
            break;
        }
        bool ok = true;
        for (const std::string& command : lines(route->second))
            if (!(ok = run(command))) break;
        // The route's waits are the screens' own timings; a loaded machine may take a little
        // longer to get there.
        int tries = 0;
        for (; ok && tries < kSettleTries && !shows(runner.ask("dump -"), entry.name); ++tries)
            ok = run("wait 0.1");
        // The screen shows from the middle of its fade: let the fade end (touches wait for it).
        if (ok && tries > 0) ok = run(kRestOfFade);
        if (!ok || !run("expect-scene " + entry.name)) break;
        ++tour.screens;
        for (const std::string& command : lines(entry.script))
            if (!(ok = run(scaledWait(command, o.playScale)))) break;
        if (!ok) break;
        tour.peakAfter.emplace_back(entry.name, peakResidentKibOf(runner.pid()));
    }
    if (tour.error.empty()) tour.peakKib = peakResidentKibOf(runner.pid());
    runner.send("quit\n");
    const int status = runner.finish();
    if (tour.error.empty() && status != 0)
        tour.error = "the runner ended with " + std::to_string(status);
    tour.seconds = wallSeconds() - t0;
    return tour;
}

}  // namespace bench
