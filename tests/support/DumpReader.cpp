/*
 * Turns the text of a scene dump into a DumpNode tree, and a lock question into three digits.
 * readDump works in two passes: Parser builds a generic Value tree, then toNode copies the members
 * it knows into nodes, setting parent pointers and shown flags on the way down. Dump::find and
 * Dump::shown later walk the finished tree, parents before children. readLockQuestion stands apart
 * and looks its words up in a table that digitWords builds on first use. Malformed JSON, or a root
 * or child that is not an object, rejects the dump, while other absent or wrongly typed members
 * keep their defaults.
 */
#include "tests/support/DumpReader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "engine/Catalogue.h"

namespace testsupport {
namespace {

// A small JSON reader: enough of the grammar for the dump (objects, arrays,
// strings with escapes, numbers, true, false, null).
// An object's members are a struct of their own: a std::pair holding the
// still incomplete Value does not compile with every standard library.
struct Field;

// kind tells which of the other members holds the data. A fresh Value is already Null and false,
// and the parser relies on that: "null" sets nothing and "false" sets only the kind.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Value> items;
    std::vector<Field> fields;

    const Value* field(std::string_view key) const;
};

struct Field {
    std::string key;
    Value value;
};

// A linear search, so the first of two equal keys wins. A Value that is not an object has no
// fields and gives nullptr too.
const Value* Value::field(std::string_view key) const {
    for (const Field& f : fields)
        if (f.key == key) return &f.value;
    return nullptr;
}

class Parser {
public:
    // Only a view is kept, so the text must outlive the parser.
    explicit Parser(std::string_view text) : t_(text) {}

    bool parse(Value& out) {
        if (!value(out, 0)) return false;
        space();
        // White space may follow the top value, but anything else, as in "{} x", fails the parse.
        return i_ == t_.size();
    }

private:
    void space() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
            ++i_;
    }
    // Moves i_ only on a match, so value can try one word after another from the same place.
    // substr stops at the end of the text, so a cut-off word just compares unequal.
    bool literal(std::string_view word) {
        if (t_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }
    // Picks the rule from the first character and expects v to be fresh. Each nested array or
    // object adds one to depth, and the limit of 200 bounds the recursion.
    bool value(Value& v, int depth) {
        if (depth > 200) return false;
        space();
        if (i_ >= t_.size()) return false;
        const char c = t_[i_];
        if (c == '{') return object(v, depth);
        if (c == '[') return array(v, depth);
        if (c == '"') {
            v.kind = Value::Kind::String;
            return string(v.s);
        }
        if (literal("true")) {
            v.kind = Value::Kind::Bool;
            v.b = true;
            return true;
        }
        if (literal("false")) {
            v.kind = Value::Kind::Bool;
            return true;
        }
        if (literal("null")) return true;
        // Whatever is left must be a number; a stray character fails in from_chars, which also
        // ignores the locale's decimal sign.
        v.kind = Value::Kind::Number;
        const char* begin = t_.data() + i_;
        auto [end, ec] = std::from_chars(begin, t_.data() + t_.size(), v.n);
        if (ec != std::errc()) return false;
        // from_chars stops after the number: for "12,5" i_ lands on the comma, which array or
        // object then reads.
        i_ += static_cast<size_t>(end - begin);
        return true;
    }
    // Called with i_ on the opening quote, for keys and values alike. Success leaves i_ just past
    // the closing quote; text that ends before that quote fails.
    bool string(std::string& out) {
        ++i_;  // the opening quote
        while (i_ < t_.size()) {
            const char c = t_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= t_.size()) return false;
            const char e = t_[i_++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (i_ + 4 > t_.size()) return false;
                    unsigned code = 0;
                    auto [p, ec] = std::from_chars(t_.data() + i_, t_.data() + i_ + 4, code, 16);
                    // The end pointer is checked as well, because from_chars would accept "00g1"
                    // by stopping after "00".
                    if (ec != std::errc() || p != t_.data() + i_ + 4) return false;
                    i_ += 4;
                    // The dump escapes only control characters this way.
                    if (code < 0x80)
                        out += static_cast<char>(code);
                    else
                        out += '?';
                    break;
                }
                // Covers the escaped quote, backslash and slash, which stand for themselves.
                default:
                    out += e;
            }
        }
        return false;
    }
    // Each element is parsed in place at the back of items. A comma must be followed by another
    // value, so "[1,]" fails when value meets the bracket.
    bool array(Value& v, int depth) {
        v.kind = Value::Kind::Array;
        ++i_;
        space();
        if (i_ < t_.size() && t_[i_] == ']') return ++i_, true;
        while (true) {
            v.items.emplace_back();
            if (!value(v.items.back(), depth + 1)) return false;
            space();
            if (i_ >= t_.size()) return false;
            if (t_[i_] == ']') return ++i_, true;
            if (t_[i_++] != ',') return false;
        }
    }
    bool object(Value& v, int depth) {
        v.kind = Value::Kind::Object;
        ++i_;
        space();
        if (i_ < t_.size() && t_[i_] == '}') return ++i_, true;
        while (true) {
            space();
            if (i_ >= t_.size() || t_[i_] != '"') return false;
            std::string key;
            if (!string(key)) return false;
            space();
            if (i_ >= t_.size() || t_[i_++] != ':') return false;
            // The field is stored before its value is parsed, which avoids copying a subtree.
            // Nested parsing grows only the child's own vectors, so the reference to back() stays
            // valid.
            v.fields.push_back({std::move(key), Value()});
            if (!value(v.fields.back().value, depth + 1)) return false;
            space();
            if (i_ >= t_.size()) return false;
            if (t_[i_] == '}') return ++i_, true;
            if (t_[i_++] != ',') return false;
        }
    }

    std::string_view t_;
    size_t i_ = 0;
};

// Fills n before its children, since each child reads its parent's shown flag. n must already be
// at its final address, because the children keep a pointer to it.
bool toNode(const Value& v, DumpNode& n, const DumpNode* parent) {
    if (v.kind != Value::Kind::Object) return false;
    n.parent = parent;
    if (const Value* c = v.field("class"); c && c->kind == Value::Kind::String) n.cls = c->s;
    if (const Value* c = v.field("name"); c && c->kind == Value::Kind::String) n.name = c->s;
    if (const Value* c = v.field("tag"); c && c->kind == Value::Kind::Number)
        n.tag = static_cast<int>(c->n);
    if (const Value* c = v.field("text"); c && c->kind == Value::Kind::String) n.text = c->s;
    if (const Value* c = v.field("texture"); c && c->kind == Value::Kind::String) n.texture = c->s;
    if (const Value* c = v.field("enabled"); c && c->kind == Value::Kind::Bool) n.enabled = c->b;
    if (const Value* c = v.field("visible"); c && c->kind == Value::Kind::Bool) n.visible = c->b;
    // A visible node under a hidden parent gets false here and passes that on to its own children.
    n.shown = n.visible && (!parent || parent->shown);
    if (const Value* c = v.field("bbox");
        c && c->kind == Value::Kind::Array && c->items.size() == 4) {
        n.x = static_cast<float>(c->items[0].n);
        n.y = static_cast<float>(c->items[1].n);
        n.w = static_cast<float>(c->items[2].n);
        n.h = static_cast<float>(c->items[3].n);
    }
    if (const Value* c = v.field("children"); c && c->kind == Value::Kind::Array) {
        // Sized in full before the recursion: growing the vector later would move nodes whose
        // children already point at them.
        n.children.resize(c->items.size());
        for (size_t i = 0; i < c->items.size(); ++i)
            if (!toNode(c->items[i], n.children[i], &n)) return false;
    }
    return true;
}

}  // namespace

namespace {

std::string lowered(std::string word) {
    // The cast is needed because tolower is undefined for negative char values, which bytes of
    // UTF-8 text can be.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// Word -> digit in every language of the pack: English and the words each
// catalogue (locale/*.po) gives the digits, as a reader of that language
// would take them.
const std::map<std::string, int>& digitWords() {
    static const std::map<std::string, int> words = [] {
        static constexpr const char* kEnglish[] = {"one", "two",   "three", "four", "five",
                                                   "six", "seven", "eight", "nine"};
        std::map<std::string, int> out;
        for (int d = 0; d < 9; ++d) out[kEnglish[d]] = d + 1;
        std::error_code ec;
        const std::filesystem::path folder =
            std::filesystem::path(GLOOMBERRY_ASSET_ROOT) / "2x" / "locale";
        // With ec passed, a folder that cannot be opened gives an empty loop instead of an
        // exception, leaving the English words alone.
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            auto c = engine::Catalogue::parse(e.path().stem().string(), text.str());
            if (!c) continue;
            for (int d = 0; d < 9; ++d)
                if (c->has(kEnglish[d])) out[lowered(c->translate(kEnglish[d]))] = d + 1;
        }
        return out;
    }();
    return words;
}

}  // namespace

// Digits are written as the words are matched, so a false result may leave the first ones changed.
bool readLockQuestion(const std::string& text, int digits[3]) {
    std::vector<std::string> words;
    size_t at = 0;
    // For "four, one, nine" (15 characters) at goes 0, 5, 10, 16. Allowing at to equal the size
    // makes a trailing comma yield one more, empty word.
    while (at <= text.size()) {
        const size_t end = std::min(text.find(',', at), text.size());
        std::string word = text.substr(at, end - at);
        const size_t first = word.find_first_not_of(" \t\n");
        const size_t last = word.find_last_not_of(" \t\n");
        words.push_back(first == std::string::npos ? "" : word.substr(first, last - first + 1));
        at = end + 1;
    }
    if (words.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        const auto it = digitWords().find(lowered(words[i]));
        if (it == digitWords().end()) return false;
        digits[i] = it->second;
    }
    return true;
}

// Leaving at a hidden node skips its whole subtree, which loses nothing because toNode marked
// everything below it as not shown. The pointers are valid only while the root lives.
std::vector<const DumpNode*> Dump::shown() const {
    std::vector<const DumpNode*> out;
    std::function<void(const DumpNode&)> walk = [&](const DumpNode& n) {
        if (!n.shown) return;
        out.push_back(&n);
        for (const DumpNode& c : n.children) walk(c);
    };
    if (root) walk(*root);
    return out;
}

// An object without a root object is no dump, whereas scene, t and visible may be missing.
std::optional<Dump> readDump(std::string_view json) {
    Value v;
    if (!Parser(json).parse(v) || v.kind != Value::Kind::Object) return std::nullopt;
    Dump d;
    if (const Value* s = v.field("scene"); s && s->kind == Value::Kind::String) d.scene = s->s;
    if (const Value* t = v.field("t"); t && t->kind == Value::Kind::Number) d.t = t->n;
    if (const Value* vis = v.field("visible");
        vis && vis->kind == Value::Kind::Array && vis->items.size() == 2) {
        d.visibleWidth = static_cast<float>(vis->items[0].n);
        d.visibleHeight = static_cast<float>(vis->items[1].n);
    }
    const Value* root = v.field("root");
    if (!root || root->kind != Value::Kind::Object) return std::nullopt;
    d.root = std::make_unique<DumpNode>();
    if (!toNode(*root, *d.root, nullptr)) return std::nullopt;
    return d;
}

// Visits nodes in the same order as shown but enters hidden ones too, and stops at the first
// match.
const DumpNode* Dump::find(std::string_view name) const {
    std::function<const DumpNode*(const DumpNode&)> walk =
        [&](const DumpNode& n) -> const DumpNode* {
        if (n.name == name) return &n;
        for (const DumpNode& c : n.children)
            if (const DumpNode* found = walk(c)) return found;
        return nullptr;
    };
    return root ? walk(*root) : nullptr;
}

}  // namespace testsupport
