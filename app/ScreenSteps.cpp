#include "app/ScreenSteps.h"

#include <cctype>
#include <iterator>
#include <map>
#include <sstream>

#include "kit/Screens.h"

namespace gloomberry::ScreenSteps {
namespace {

// The waits are the screens' own timings: the splash fades to the menu after 1 s over 0.5 s;
// the taxi leaves for 1 s before a 0.5 s fade and the picker's taxi drives in for about 2 s;
// a game's fade and entrance take 2 s; the grown-ups' pages fade for 1 s. The entering waits
// are long enough for the screen to settle, as a screenshot needs it.
constexpr const char* kToPicker = "tap @back\nwait 1.5";
constexpr const char* kToMenu = "tap @close\nwait 1.5";
constexpr const char* kToSettings = "tap @close\nwait 1.5";

constexpr Steps kSteps[] = {
    {"SplashScene", "splash", nullptr, "wait 0.4", nullptr, nullptr, "wait 0.9"},
    {"MainMenuScene", "main-menu", "SplashScene", "wait 2.1", nullptr, nullptr, "wait 4"},
    {"SelectionScene", "game-picker", "MainMenuScene", "tap @play\nwait 4", "MainMenuScene",
     "tap @back\nwait 1.6", "wait 4"},
    {"Game02SelectionScene", "theme-picker", "SelectionScene", "tap @game_2\nwait 2",
     "SelectionScene", kToPicker, "wait 3"},
    {"Game01Scene", "maze-game", "SelectionScene", "tap @game_1\nwait 2", "SelectionScene",
     kToPicker, "wait 4"},
    {"Game02Scene", "decoration-game", "Game02SelectionScene", "tap @theme_1\nwait 2",
     "Game02SelectionScene", kToPicker, "wait 4"},
    {"Game03Scene", "lamb-game", "SelectionScene", "tap @game_3\nwait 2", "SelectionScene",
     kToPicker, "wait 4"},
    {"Game04Scene", "hat-game", "SelectionScene", "tap @game_4\nwait 2", "SelectionScene",
     kToPicker, "wait 4"},
    {"Game05Scene", "shapes-game", "SelectionScene", "tap @game_5\nwait 2", "SelectionScene",
     kToPicker, "wait 4"},
    {"Game06Scene", "fizzo-game", "SelectionScene", "tap @game_6\nwait 2", "SelectionScene",
     kToPicker, "wait 4"},
    {"Game07Scene", "sticker-game", "SelectionScene", "tap @game_7\nwait 2", "SelectionScene",
     kToPicker, "wait 4"},
    // The door slides up for 0.8 s, then a 1 s fade.
    {"DoorScene", "door-room", "SelectionScene", "tap @door\nwait 3", "SelectionScene", kToPicker,
     "wait 3"},
    {"FocusAreasScene", "focus-areas", "MainMenuScene", "tap @info\nwait 0.6\nanswer-lock\nwait 2",
     "MainMenuScene", kToMenu, "wait 3"},
    {"MoreAppsScene", "more-apps", "MainMenuScene",
     "tap @showcase_holder\nwait 1\nanswer-lock\nwait 2", "MainMenuScene", kToMenu, "wait 3"},
    // Its close goes to the main menu, not back to the page that opened it.
    {"SettingsScene", "settings", "FocusAreasScene", "tap @settings\nwait 1.5", "MainMenuScene",
     kToMenu, "wait 3"},
    {"KioskSettingsScene", "station-settings", "SettingsScene", "tap @kiosk_settings\nwait 1.5",
     "SettingsScene", kToSettings, "wait 3"},
    {"PlaySettingsScene", "play-settings", "SettingsScene", "tap @play_settings\nwait 1.5",
     "SettingsScene", kToSettings, "wait 3"},
    {"LanguageScene", "language", "SettingsScene", "tap @language\nwait 1.5", "SettingsScene",
     kToSettings, "wait 3"},
};

bool same(const char* a, const char* b) {
    return a && b && std::string_view(a) == b;
}

// Whether `to` is `at` or is entered through it.
bool reachedThrough(const char* at, const char* to) {
    for (const Steps* s = find(to); s; s = s->from ? find(s->from) : nullptr)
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

std::span<const Steps> all() {
    return kSteps;
}

const Steps* find(std::string_view className) {
    for (const Steps& s : kSteps)
        if (className == s.className) return &s;
    return nullptr;
}

std::string route(const char* at, const char* to) {
    if (!find(to)) return "";
    std::string out;
    // Up: as many steps back as there are screens, at most (a table without a loop needs fewer).
    for (size_t guard = 0; at && !reachedThrough(at, to); ++guard) {
        const Steps* s = find(at);
        if (!s || !s->backTo || guard > std::size(kSteps)) return "";
        append(out, s->back);
        at = s->backTo;
    }
    // In: the entering steps from `at` (or from the launch) down to `to`.
    std::vector<const Steps*> down;
    for (const Steps* s = find(to); s && !same(s->className, at);
         s = s->from ? find(s->from) : nullptr)
        down.push_back(s);
    for (auto it = down.rbegin(); it != down.rend(); ++it) append(out, (*it)->enter);
    return out;
}

std::vector<std::string> lockAnswer(const std::string& dump) {
    static const std::map<std::string, int> words = {{"one", 1},   {"two", 2},   {"three", 3},
                                                     {"four", 4},  {"five", 5},  {"six", 6},
                                                     {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::vector<std::string> taps;
    const size_t at = dump.find("\"name\":\"lock_question\"");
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
    return taps.size() == 3 ? taps : std::vector<std::string>{};
}

std::string run(const std::string& commands,
                const std::function<std::string(const std::string&)>& ask) {
    for (const std::string& command : lines(commands)) {
        std::vector<std::string> sent = {command};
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
        for (char& c : text)
            if (c == '\n') c = ';';
        return text;
    };
    for (const Screens::Screen& screen : Screens::all()) {
        const Steps* s = find(screen.className);
        std::fprintf(out, "%s\t%s\t%s\t%s\t%s\n", screen.className, screen.pack, s ? s->shot : "-",
                     oneLine(route(nullptr, screen.className)).c_str(),
                     s ? oneLine(s->play).c_str() : "");
    }
}

}  // namespace gloomberry::ScreenSteps
