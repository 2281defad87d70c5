/*
 * Turns script text into commands without running them. parseScript cuts the text at newlines and
 * hands each line to parseScriptLine, which splits it into words, chooses the command by the first
 * and checks the number and range of the others. The words are views into the caller's text, but
 * what a command or an error keeps is copied, so the result may outlive the text.
 */
#include "host/Script.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace host {
namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // After trailing blanks j equals i and nothing is added. No word is ever empty, which lets
        // the parser call front() on one unchecked.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool number(std::string_view s, double& out) {
    if (s.empty()) return false;
#if defined(__EMSCRIPTEN__)
    // Emscripten's libc++ has no from_chars for floating point: strtod on the
    // characters from_chars takes (no sign '+', no hex, no inf or nan words).
    if (s.find_first_not_of("-0123456789.eE") != std::string_view::npos) return false;
    // strtod needs a terminated string, which a view into the line is not.
    const std::string text(s);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
#else
    // from_chars also succeeds on the front part of "1.5x", so the end pointer must reach the end
    // of the word. It accepts "inf" and "nan" too, which isfinite refuses.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
#endif
}

bool coordinate(std::string_view s, float& out) {
    double v = 0;
    // The bound is checked on the double, before the narrowing to float; out keeps its value when
    // the word is refused.
    if (!number(s, v) || std::fabs(v) > 1e7) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    ParsedLine r;
    // Lines are cut at '\n' alone, so CRLF text leaves a '\r' that would stick to the last word
    // and make "320\r" no number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') return r;
    const std::string_view cmd = w[0];
    const size_t args = w.size() - 1;
    // Both this and expectArgs leave r.command unset, so a result with an error never carries a
    // half-filled command.
    auto fail = [&](std::string why) {
        r.error = std::move(why);
        return r;
    };
    auto expectArgs = [&](size_t n, const char* form) {
        if (args != n) {
            r.error = std::string(cmd) + " takes " + form;
            return false;
        }
        return true;
    };
    auto point = [&](size_t at, ScriptPoint& p) {
        // "@NAME" or "X Y"; returns how many words it used (0: malformed).
        if (at < w.size() && w[at].front() == '@') {
            if (w[at].size() < 2) return size_t{0};
            p.node = std::string(w[at].substr(1));
            return size_t{1};
        }
        if (at + 1 < w.size() && coordinate(w[at], p.x) && coordinate(w[at + 1], p.y))
            return size_t{2};
        return size_t{0};
    };

    ScriptCommand c;
    if (cmd == "wait") {
        c.kind = CommandKind::Wait;
        if (!expectArgs(1, "one duration in seconds")) return r;
        if (!number(w[1], c.seconds) || c.seconds < 0 || c.seconds > 1e6)
            return fail("wait takes a duration in seconds from 0 to 1000000, not '" +
                        std::string(w[1]) + "'");
    } else if (cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up" || cmd == "down2" ||
               cmd == "move2" || cmd == "up2") {
        // "down2" gives the phase "down", which differs from cmd and so means finger 2; plain
        // "down" equals its phase and means finger 1.
        const std::string_view phase = cmd.back() == '2' ? cmd.substr(0, cmd.size() - 1) : cmd;
        c.kind = phase == "tap"    ? CommandKind::Tap
                 : phase == "down" ? CommandKind::Down
                 : phase == "move" ? CommandKind::Move
                                   : CommandKind::Up;
        c.finger = phase == cmd ? 1 : 2;
        const size_t used = point(1, c.from);
        // The point must use up every argument: "tap @door 5" uses one word of two and is refused.
        if (used == 0 || used != args) return fail(std::string(cmd) + " takes X Y or @NAME");
    } else if (cmd == "drag") {
        c.kind = CommandKind::Drag;
        if (!expectArgs(5, "X1 Y1 X2 Y2 SECONDS")) return r;
        if (!coordinate(w[1], c.from.x) || !coordinate(w[2], c.from.y) ||
            !coordinate(w[3], c.to.x) || !coordinate(w[4], c.to.y))
            return fail("drag takes numbers: X1 Y1 X2 Y2 SECONDS");
        if (!number(w[5], c.seconds) || c.seconds < 0 || c.seconds > 1e4)
            return fail("drag takes a duration in seconds from 0 to 10000");
    } else if (cmd == "key") {
        c.kind = CommandKind::Key;
        if (!expectArgs(1, "one key code")) return r;
        double code = 0;
        // "1e2" passes as 100 while 1.5 fails the floor test. The range is checked before the cast
        // to int below.
        if (!number(w[1], code) || code != std::floor(code) || code < 0 || code > 100000)
            return fail("key takes a whole key code, not '" + std::string(w[1]) + "'");
        c.keyCode = static_cast<int>(code);
    } else if (cmd == "background" || cmd == "foreground" || cmd == "close" || cmd == "quit") {
        c.kind = cmd == "background"   ? CommandKind::Background
                 : cmd == "foreground" ? CommandKind::Foreground
                 : cmd == "close"      ? CommandKind::Close
                                       : CommandKind::Quit;
        if (!expectArgs(0, "no arguments")) return r;
    } else if (cmd == "shot" || cmd == "dump" || cmd == "expect-scene") {
        c.kind = cmd == "shot"   ? CommandKind::Shot
                 : cmd == "dump" ? CommandKind::Dump
                                 : CommandKind::ExpectScene;
        if (!expectArgs(1, cmd == "expect-scene" ? "one class name" : "one path")) return r;
        c.text = std::string(w[1]);
    } else {
        return fail("unknown command '" + std::string(cmd) + "'");
    }
    r.command = std::move(c);
    return r;
}

ParsedScript parseScript(std::string_view text) {
    ParsedScript r;
    int lineNo = 0;
    // The lineNo test lets an empty text through once, as one blank line. A newline at the very
    // end leaves nothing behind it and adds no further line.
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const auto nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ParsedLine p = parseScriptLine(line);
        if (!p.error.empty()) {
            r.error = "line " + std::to_string(lineNo) + ": " + p.error;
            // Commands from the lines before the bad one are dropped too, so a caller cannot run
            // the first half of a script.
            r.commands.clear();
            return r;
        }
        if (p.command) {
            // Blank and comment lines are counted as well, so the number matches the line in the
            // text.
            p.command->line = lineNo;
            r.commands.push_back(std::move(*p.command));
        }
        if (nl == std::string_view::npos) break;
    }
    return r;
}

}  // namespace host
