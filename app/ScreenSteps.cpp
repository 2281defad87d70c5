/*
 * Turns the map's links between screens into command text and plays that text through a callback.
 * The route is built by climbing from the current screen to one that the target's chain of entries
 * passes through, then descending that chain. The player splits the text into lines and sends them
 * one at a time, swapping the lock command for digit taps read from a fresh dump. Nothing is kept
 * between calls.
 */
#include "app/ScreenSteps.h"

#include <cctype>
#include <map>
#include <sstream>

#include "kit/Screens.h"

namespace gloomberry::ScreenSteps {
namespace {

// Null equals nothing, not even null, so a null start matches no screen and the descent in route
// begins at the map's root.
bool same(const char* a, const char* b) {
    return a && b && std::string_view(a) == b;
}

// Whether `to` is `at` or is entered through it.
bool reachedThrough(const char* at, const char* to) {
    for (const Screens::Screen* s = Screens::find(to); s;
         s = s->steps.from ? Screens::find(s->steps.from) : nullptr)
        if (same(s->className, at)) return true;
    return false;
}

void append(std::string& out, const char* commands) {
    if (!commands || !*commands) return;
    if (!out.empty()) out += '\n';
    out += commands;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

// From KioskSettingsScene to Game01Scene: two closes climb through SettingsScene to MainMenuScene,
// which the game is entered through, then come the picker's and the game's entering steps. Also
// empty when at is already to.
std::string route(const char* at, const char* to) {
    if (!Screens::find(to)) return "";
    std::string out;
    // Up: as many steps back as there are screens, at most (a map without a loop needs fewer).
    for (size_t guard = 0; at && !reachedThrough(at, to); ++guard) {
        const Screens::Screen* s = Screens::find(at);
        if (!s || !s->steps.backTo || guard > Screens::all().size()) return "";
        append(out, s->steps.back);
        at = s->steps.backTo;
    }
    // In: the entering steps from `at` (or from the launch) down to `to`.
    std::vector<const Screens::Screen*> down;
    for (const Screens::Screen* s = Screens::find(to); s && !same(s->className, at);
         s = s->steps.from ? Screens::find(s->steps.from) : nullptr) {
        if (down.size() > Screens::all().size()) return "";
        down.push_back(s);
    }
    // The chain ran out at a screen whose entry is not on the map, so the steps would start from
    // the wrong place.
    if (!down.empty() && down.back()->steps.from && !same(down.back()->steps.from, at)) return "";
    for (auto it = down.rbegin(); it != down.rend(); ++it) append(out, (*it)->steps.enter);
    return out;
}

std::vector<std::string> lockAnswer(const std::string& dump) {
    static const std::map<std::string, int> words = {{"one", 1},   {"two", 2},   {"three", 3},
                                                     {"four", 4},  {"five", 5},  {"six", 6},
                                                     {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::vector<std::string> taps;
    const size_t at = dump.find("\"name\":\"lock_question\"");
    // Searched from the question's name onwards, so that an earlier node's text is not taken.
    const size_t text = at == std::string::npos ? at : dump.find("\"text\":\"", at);
    if (text == std::string::npos) return taps;
    const size_t from = text + 8;
    std::istringstream question(dump.substr(from, dump.find('"', from) - from));
    for (std::string word; std::getline(question >> std::ws, word, ',');) {
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = words.find(word);
        if (it == words.end()) return {};
        taps.push_back("tap @digit_" + std::to_string(it->second));
    }
    // "Two, five, nine" gives taps on digits 2, 5 and 9; any other count of words is no answer.
    return taps.size() == 3 ? taps : std::vector<std::string>{};
}

std::string run(const std::string& commands,
                const std::function<std::string(const std::string&)>& ask) {
    for (const std::string& command : lines(commands)) {
        std::vector<std::string> sent = {command};
        // The dump is asked for only now, since the earlier commands are what open the lock.
        if (command == kAnswerLock) {
            sent = lockAnswer(ask("dump -"));
            if (sent.empty()) return "the parent lock's question was not found";
        }
        for (const std::string& c : sent)
            if (const std::string answer = ask(c); answer != "ok") return c + ": " + answer;
    }
    return "";
}

void list(std::FILE* out) {
    auto oneLine = [](std::string text) {
        // A line break inside a field would split the screen's row.
        for (char& c : text)
            if (c == '\n') c = ';';
        return text;
    };
    for (const Screens::Screen& screen : Screens::all())
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\n", screen.className, screen.pack,
                     screen.steps.shot ? screen.steps.shot : "-",
                     oneLine(route(nullptr, screen.className)).c_str(),
                     oneLine(screen.steps.play ? screen.steps.play : "").c_str());
}

}  // namespace gloomberry::ScreenSteps
