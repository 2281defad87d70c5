/*
 * Turns the text of a settings file into checked values and a bit set of fixed settings. read()
 * loads the file and hands its text to parse(), which cuts it into lines, strips comments and
 * looks up each key through Settings::keyNamed. parseValue() then converts the value by the kind
 * of setting. A line that fails is recorded in problems and logged, and the loop goes on. The
 * result owns its strings, so the file's bytes can go afterwards.
 */
#include "engine/SystemDefaults.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The carriage return is here so that lines ending in CR LF parse like those ending in LF.
constexpr std::string_view kSpaces = " \t\r";
constexpr std::string_view kFixedKey = "fixed";

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

struct Word {
    const char* text;
    int value;
};
// parseValue() compares these with lowered text, so the entries must be lower case.
constexpr Word kSwitchWords[] = {{"on", 1},   {"off", 0},   {"yes", 1}, {"no", 0},
                                 {"true", 1}, {"false", 0}, {"1", 1},   {"0", 0}};

// "takes off, 2, 5 or 10 (minutes)": the choices as the log names them.
std::string choiceList(Settings::Key key) {
    const std::span<const int> choices = Settings::choices(key);
    std::string list = "takes off";
    // Starts at 1: the opening words already name off, which stands for the first choice.
    for (std::size_t i = 1; i < choices.size(); ++i)
        list += (i + 1 == choices.size() ? " or " : ", ") + std::to_string(choices[i]);
    return list + " (minutes)";
}

// "3, 5" (game numbers, any order) as Settings::hiddenGames' bits; "none" or nothing is no game.
bool parseGameSet(std::string_view text, int& out) {
    // Game n sets bit n - 1, so "3, 5" gives 4 + 16 = 20 and a repeated number changes nothing. On
    // failure out may hold the bits read so far, and the caller must discard it.
    out = 0;
    if (text == "none") return true;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (item.empty()) continue;  // "3,, 5" as the fixed line reads it
        int game = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), game);
        if (ec != std::errc() || end != item.data() + item.size() || game < 1 ||
            game > Settings::kGames)
            return false;
        out |= 1 << (game - 1);
    }
    return true;
}

// The value of a setting as written, or why it cannot be one.
bool parseValue(Settings::Key key, std::string_view text, int& out, std::string& why) {
    // The kinds are tried in turn, and a key that is neither a game set, a choice nor a volume is
    // taken as a switch.
    if (Settings::isGameSet(key)) {
        if (parseGameSet(text, out)) return true;
        why = "takes game numbers from 1 to 7 (\"3, 5\") or none";
        return false;
    }
    if (Settings::isChoice(key)) {
        if (text == "off") {
            out = 0;
            return true;
        }
        // "5 min" loses its suffix and then the space left before it, giving "5". The length test
        // leaves a bare "min" whole, which then fails as a number.
        if (text.size() > 3 && text.substr(text.size() - 3) == "min") text.remove_suffix(3);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec == std::errc() && end == text.data() + text.size() &&
            Settings::isChoiceValue(key, out))
            return true;
        why = choiceList(key);
        return false;
    }
    if (!Settings::isVolume(key)) {
        std::string lower(text);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Word& w : kSwitchWords)
            if (lower == w.text) {
                out = w.value;
                return true;
            }
        why = "takes on or off";
        return false;
    }
    if (!text.empty() && text.back() == '%') text.remove_suffix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text: "50" passes, while "50x", "7.5" and an empty value
    // are refused.
    if (ec == std::errc() && end == text.data() + text.size() && out >= 0 &&
        out <= Settings::kMaxVolume)
        return true;
    why = "takes a whole percent from 0 to 100";
    return false;
}

}  // namespace

SystemDefaults SystemDefaults::parse(std::string_view text, const std::string& source) {
    SystemDefaults d;
    int number = 0;
    auto problem = [&](const std::string& what) {
        d.problems.push_back("line " + std::to_string(number) + ": " + what);
        log("System settings: %s %s; skipped", source.c_str(), d.problems.back().c_str());
    };
    while (!text.empty()) {
        // Blank and comment lines count too, so that the number in a report matches the file's
        // line.
        ++number;
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Cut before the line is split, so a '#' ends the line even inside a value.
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem("\"" + std::string(line) + "\" is not key = value");
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        // Several fixed lines add up, since bits are only ever set here.
        if (key == kFixedKey) {
            // Each name on its own: one unknown name does not undo the others.
            std::string_view names = value;
            while (!names.empty()) {
                const auto comma = names.find(',');
                const std::string_view name = trim(names.substr(0, comma));
                names.remove_prefix(comma == std::string_view::npos ? names.size() : comma + 1);
                if (name.empty()) continue;
                if (const auto k = Settings::keyNamed(name))
                    d.fixed |= 1u << static_cast<unsigned>(*k);
                else
                    problem("unknown setting \"" + std::string(name) + "\" in fixed");
            }
            continue;
        }
        const auto k = Settings::keyNamed(key);
        if (!k) {
            problem("unknown key \"" + std::string(key) + "\"");
            continue;
        }
        int v = 0;
        std::string why;
        if (!parseValue(*k, value, v, why)) {
            problem(std::string(key) + " " + why + ", not \"" + std::string(value) + "\"");
            continue;
        }
        // A later line for the same key replaces an earlier one.
        d.values[*k] = v;
    }
    return d;
}

SystemDefaults SystemDefaults::read(const std::string& path) {
    struct stat st {};
    // Only a file that does not exist is passed over in silence; after any other stat failure
    // readFile is still tried, and its reason is logged if it fails.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
    std::string why;
    const auto bytes = FileUtils::readFile(path, kMaxFileBytes, &why);
    if (!bytes) {
        log("System settings: cannot read %s: %s; none apply", path.c_str(), why.c_str());
        return {};
    }
    log("System settings from %s", path.c_str());
    return parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                 path);
}

}  // namespace engine
