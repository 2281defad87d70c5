// One language's words: the entries of a gettext catalogue (a .po file), read
// by a small reader of our own so that every host (desktop, browser, Android)
// reads the same text files from the pack, with no libintl. An entry that is
// missing, empty or marked fuzzy falls back to its English id, and the first
// such fall-back of a catalogue is logged once ("Language fr: ... shown in
// English"), so a translator sees the gap without a flood of lines.
//
//     std::optional<Catalogue> fr = Catalogue::parse("fr", poText, &error);
//     std::string title = fr->translate("Music volume");  // "Volume de la musique"
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Catalogue {
public:
    // An empty catalogue: every word stays in English, and nothing is logged.
    Catalogue() = default;
    explicit Catalogue(std::string language) : language_(std::move(language)) {}

    // The entries of a .po text; nullopt with one line naming the line and the
    // problem in *error when the text is not a catalogue.
    static std::optional<Catalogue> parse(std::string language, std::string_view poText,
                                          std::string* error = nullptr);

    const std::string& language() const { return language_; }

    // The translation of an English id, or the id itself when the catalogue
    // has none (logged once per catalogue, naming the first such id).
    std::string translate(std::string_view english) const;
    bool has(std::string_view english) const;

    // Every id the catalogue names (translated or not), sorted; the header
    // entry (id "") is left out.
    std::vector<std::string> ids() const;
    // Of the given ids, those this catalogue does not translate.
    std::vector<std::string> untranslated(const std::vector<std::string>& ids) const;

private:
    std::string language_;
    std::map<std::string, std::string, std::less<>> entries_;  // id -> text ("" untranslated)
    mutable bool missLogged_ = false;
};

}  // namespace engine
