/*
 * Reads a .po text line by line into a map from id to text and answers lookups from it. parse
 * remembers which field the last keyword opened, so that bare quoted lines can continue it, and
 * gathers one entry in local strings; flush stores that entry when the next one starts or the text
 * ends. An empty text in the map stands for an untranslated or fuzzy entry, which has and
 * translate treat like a missing one while ids still lists it.
 */
#include "engine/Catalogue.h"

#include "engine/Log.h"

namespace engine {
namespace {

// The text of a quoted .po string ("a \"b\"\n"), or nullopt when the line is
// not one quoted string.
std::optional<std::string> unquote(std::string_view s) {
    // The carriage return goes too, so lines ending in CRLF parse like the others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    // The size test refuses a lone quote, which would otherwise count as both the opening and the
    // closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return std::nullopt;  // a quote inside must be escaped
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            default:  // \" \\ and any other escaped character stand for themselves
                out += s[i];
        }
    }
    return out;
}

std::string_view trimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

std::optional<Catalogue> Catalogue::parse(std::string language, std::string_view text,
                                          std::string* error) {
    Catalogue c(std::move(language));
    enum class Field { None, Context, Id, Plural, Str, OtherStr };
    Field field = Field::None;
    std::string context, id, str;
    bool haveEntry = false, fuzzy = false, nextFuzzy = false;
    auto flush = [&] {
        if (haveEntry) {
            // Follows gettext's way of joining a context: context menu and id Play are stored as
            // menu\x04Play, and a lookup must pass that whole key. A repeated key keeps its last
            // text.
            const std::string key = context.empty() ? id : context + '\x04' + id;
            if (!id.empty()) c.entries_[key] = fuzzy ? std::string() : str;
        }
        context.clear(), id.clear(), str.clear();
        haveEntry = false;
        fuzzy = false;
    };
    auto fail = [&](int line, const char* what) -> std::optional<Catalogue> {
        if (error) *error = "line " + std::to_string(line) + ": " + what;
        return std::nullopt;
    };

    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        // On a last line without a newline, find gives npos, which is cut to the text's size; pos
        // then moves past the size and ends the loop.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const std::string_view line = trimLeft(raw);
        if (line.empty() || line == "\r") continue;
        if (line.front() == '#') {
            // The flag stands before its entry, while the previous entry is still unflushed, so it
            // waits in nextFuzzy until the next msgid takes it.
            if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos)
                nextFuzzy = true;
            continue;
        }
        std::string* target = nullptr;
        std::string_view rest = line;
        auto keyword = [&](std::string_view k) {
            if (!line.starts_with(k)) return false;
            const std::string_view after = line.substr(k.size());
            // A blank must follow the keyword, so msgid does not match msgid_plural, nor msgstr
            // match msgstr[0].
            if (after.empty() || (after.front() != ' ' && after.front() != '\t')) return false;
            rest = trimLeft(after);
            return true;
        };
        if (line.front() == '"') {
            switch (field) {
                case Field::Context:
                    target = &context;
                    break;
                case Field::Id:
                    target = &id;
                    break;
                case Field::Str:
                    target = &str;
                    break;
                case Field::Plural:
                case Field::OtherStr: {
                    // Continued plural texts are checked for their quotes and then dropped; the
                    // map keeps the singular id with msgstr or msgstr[0].
                    if (!unquote(line)) return fail(lineNo, "not a quoted string");
                    continue;
                }
                case Field::None:
                    return fail(lineNo, "a string before any msgid");
            }
        } else if (keyword("msgctxt")) {
            flush();
            field = Field::Context;
            target = &context;
        } else if (keyword("msgid")) {
            // After a msgctxt the previous entry is already stored, and another flush would clear
            // the context just read.
            if (field != Field::Context) flush();
            haveEntry = true;
            fuzzy = nextFuzzy;
            nextFuzzy = false;
            field = Field::Id;
            target = &id;
        } else if (keyword("msgid_plural")) {
            if (field != Field::Id) return fail(lineNo, "msgid_plural without a msgid");
            field = Field::Plural;
        } else if (keyword("msgstr") || keyword("msgstr[0]")) {
            if (field != Field::Id && field != Field::Plural)
                return fail(lineNo, "msgstr without a msgid");
            field = Field::Str;
            target = &str;
        } else if (line.starts_with("msgstr[")) {
            if (field != Field::Str && field != Field::OtherStr)
                return fail(lineNo, "msgstr[n] without msgstr[0]");
            field = Field::OtherStr;
            // Without a ']' find gives npos and adding 1 wraps to 0, so rest is the whole line,
            // which unquote refuses.
            rest = trimLeft(line.substr(line.find(']') + 1));
        } else {
            return fail(lineNo, "not a catalogue line");
        }
        const std::optional<std::string> s = unquote(rest);
        if (!s) return fail(lineNo, "not a quoted string");
        // Appending joins split strings: msgid "" followed by "Music " and "volume" gives Music
        // volume.
        if (target) *target += *s;
    }
    if (haveEntry && field != Field::Str && field != Field::OtherStr)
        return fail(lineNo, "the last msgid has no msgstr");
    flush();
    return c;
}

bool Catalogue::has(std::string_view english) const {
    const auto it = entries_.find(english);
    return it != entries_.end() && !it->second.empty();
}

std::string Catalogue::translate(std::string_view english) const {
    const auto it = entries_.find(english);
    if (it != entries_.end() && !it->second.empty()) return it->second;
    // An empty id does not use up the catalogue's one log line.
    if (!language_.empty() && !missLogged_ && !english.empty()) {
        missLogged_ = true;
        log("Language %s: \"%.*s\" and any other untranslated word shown in English",
            language_.c_str(), static_cast<int>(english.size()), english.data());
    }
    return std::string(english);
}

std::vector<std::string> Catalogue::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, text] : entries_) out.push_back(id);
    return out;
}

// Keeps the order and any repeats of the given ids. Those taken from another catalogue's ids()
// already carry their context, so they match as they are.
std::vector<std::string> Catalogue::untranslated(const std::vector<std::string>& ids) const {
    std::vector<std::string> out;
    for (const std::string& id : ids)
        if (!has(id)) out.push_back(id);
    return out;
}

}  // namespace engine
