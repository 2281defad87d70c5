// Matching trace lines by their parsed fields rather than by escaped JSON
// text. A field names a key and the value the trace wrote: a string, a
// number (compared as a number, so 1 and 1.0 are alike and 0 is not 0.5), a
// boolean, or an array as the trace writes it ("[0,0,0]"). A plain key
// matches a field at any depth ("duration" is also "transition.duration"); a
// dotted key names the nesting.
//
//     matches(line, {{"kind", "effect"}, {"op", "play"}, {"file", "audio/button.mp3"}});
//     count(Fields{{"transition.type", "fade"}, {"duration", 1.0}});  // in a LaunchFixture
#pragma once

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct Field {
    enum class Kind { String, Number, Bool, Raw };
    Field(std::string k, const char* v) : key(std::move(k)), kind(Kind::String), text(v) {}
    Field(std::string k, std::string v)
        : key(std::move(k)), kind(Kind::String), text(std::move(v)) {}
    Field(std::string k, double v) : key(std::move(k)), kind(Kind::Number), number(v) {}
    Field(std::string k, int v) : key(std::move(k)), kind(Kind::Number), number(v) {}
    Field(std::string k, bool v)
        : key(std::move(k)), kind(Kind::Bool), text(v ? "true" : "false") {}
    // A value compared as the trace's own text, such as an array.
    static Field raw(std::string k, std::string json) {
        Field f(std::move(k), std::move(json));
        f.kind = Kind::Raw;
        return f;
    }

    std::string key;
    Kind kind;
    std::string text;
    double number = 0;
};

using Fields = std::vector<Field>;

// {kind=scene, transition.duration=1} for failure messages.
inline std::ostream& operator<<(std::ostream& os, const Fields& fields) {
    os << '{';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        os << (i ? ", " : "") << f.key << '=';
        if (f.kind == Field::Kind::Number)
            os << f.number;
        else
            os << f.text;
    }
    return os << '}';
}

// One line's fields by dotted path, each as its decoded string (for strings)
// or its JSON text (for everything else), with whether it was a string.
struct ParsedValue {
    bool isString = false;
    std::string text;
};
using ParsedLine = std::map<std::string, ParsedValue>;

namespace detail {

class LineParser {
public:
    explicit LineParser(const std::string& s) : s_(s) {}

    bool object(const std::string& prefix, ParsedLine& out) {
        if (!eat('{')) return false;
        skipSpace();
        if (eat('}')) return true;
        do {
            skipSpace();
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (!eat(':')) return false;
            skipSpace();
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            if (peek() == '{') {
                if (!object(path, out)) return false;
            } else if (peek() == '"') {
                ParsedValue v{true, {}};
                if (!string(v.text)) return false;
                out[path] = v;
            } else {
                out[path] = {false, rawValue()};
            }
            skipSpace();
        } while (eat(','));
        return eat('}');
    }

private:
    char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i_;
        return true;
    }
    void skipSpace() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool string(std::string& out) {
        if (!eat('"')) return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\\' && i_ < s_.size()) {
                const char e = s_[i_++];
                switch (e) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case 'u':
                        // The trace escapes only control characters this way.
                        c = static_cast<char>(std::strtol(s_.substr(i_, 4).c_str(), nullptr, 16));
                        i_ += 4;
                        break;
                    default:
                        c = e;
                }
            }
            out += c;
        }
        return eat('"');
    }
    // A number, boolean, null or array, as written.
    std::string rawValue() {
        const std::size_t start = i_;
        int depth = 0;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '[') ++depth;
            if (c == ']') --depth;
            if (depth == 0 && (c == ',' || c == '}')) break;
            ++i_;
        }
        return s_.substr(start, i_ - start);
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

inline bool valueMatches(const ParsedValue& v, const Field& f) {
    switch (f.kind) {
        case Field::Kind::String:
            return v.isString && v.text == f.text;
        case Field::Kind::Number: {
            if (v.isString || v.text.empty()) return false;
            char* end = nullptr;
            const double n = std::strtod(v.text.c_str(), &end);
            return end && *end == '\0' && std::fabs(n - f.number) < 1e-9;
        }
        case Field::Kind::Bool:
        case Field::Kind::Raw:
            return !v.isString && v.text == f.text;
    }
    return false;
}

}  // namespace detail

// The fields of one trace line; empty when it is not a JSON object.
inline ParsedLine parseLine(const std::string& line) {
    ParsedLine out;
    detail::LineParser parser(line);
    if (!parser.object("", out)) out.clear();
    return out;
}

// Every field is in the line with that value.
inline bool matches(const ParsedLine& line, const Fields& fields) {
    for (const Field& f : fields) {
        bool found = false;
        for (const auto& [path, value] : line) {
            const bool named = path == f.key || (path.size() > f.key.size() &&
                                                 path.compare(path.size() - f.key.size(),
                                                              f.key.size(), f.key) == 0 &&
                                                 path[path.size() - f.key.size() - 1] == '.');
            if (named && detail::valueMatches(value, f)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}
inline bool matches(const std::string& line, const Fields& fields) {
    return matches(parseLine(line), fields);
}

// Queries over a list of trace lines.
inline int countMatching(const std::vector<std::string>& lines, const Fields& fields) {
    int n = 0;
    for (const std::string& l : lines) n += matches(l, fields) ? 1 : 0;
    return n;
}
// Index of the first line at or after from with all the fields, or -1.
inline int indexMatching(const std::vector<std::string>& lines, const Fields& fields,
                         int from = 0) {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i)
        if (matches(lines[static_cast<std::size_t>(i)], fields)) return i;
    return -1;
}

}  // namespace testsupport
