// The language the game speaks and writes, and its words. The choice, first
// that applies: the command line's --lang for one run (until a grown-up
// chooses on the language page), the grown-up's choice (stored as
// "settings-language"), the system's
// locales (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on the desktop; the browser's
// or the Android activity's locales as their hosts pass them), else English.
// Each language's words are the catalogue "locale/CODE.po" of the pack; a
// word it lacks stays in English (engine::Catalogue). Its pictures with words
// and its voices are the pack's folder "lang/CODE", looked in before the
// common pictures and sounds (engine::FileUtils::setLanguageFolder). Every screen's factory
// calls ensureLoaded() first, so a screen is always built in the current choice.
//
//     label->setString(Language::tr("Music volume"));
//     constexpr const char* kTitle = Language::N_("Kiosk mode");  // translated at use
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gloomberry {

class Language {
public:
    struct Info {
        const char* code;    // the catalogue's name, as in po/ ("pt_BR")
        const char* native;  // the language's own name ("Français"), never translated
    };
    // The game's languages; the stored setting n > 0 is the (n-1)-th of them.
    static std::span<const Info> all();

    // Marks an English word where it stands in a table, for the catalogue's
    // extractor (xgettext's keyword N_); the word is translated where it is used.
    static constexpr const char* N_(const char* english) { return english; }
    // The current language's word for an English one (the English one without).
    static std::string tr(std::string_view english);

    // The language code a locale name stands for ("fr_CA.UTF-8" -> "fr",
    // "pt-BR" and "pt" -> "pt_BR", "uk_UA" -> "uk"); nullopt for a locale of
    // none of the game's languages ("C", "POSIX", "ja_JP").
    static std::optional<std::string> codeForLocale(std::string_view locale);
    // The first of the locales (most wanted first) that names a language of the game.
    static std::optional<std::string> firstKnown(const std::vector<std::string>& locales);

    // The language the game is to speak now, by the rules above.
    static std::string wanted();
    // Loads the wanted language's catalogue when it is not the loaded one
    // (one log line "Language fr"); true when it changed.
    static bool ensureLoaded();
    static const std::string& loaded();
    // Hears the code of every language loaded from now on, and at once the one
    // in use (the browser's page then speaks the game's language too, English
    // included); nullptr: no one.
    static void setOnLoaded(std::function<void(const std::string&)> heard);
    // The pack's folder of a language's own pictures and voices ("lang/fr");
    // "" for English, whose are the common ones.
    static std::string packFolder(std::string_view code);
    // The browser's asset pack of a language: its catalogue, pictures and
    // voices ("lang-fr"); "" for English. A language is loaded only once its
    // pack is in (ensureLoaded waits, and the screen map shows the wait).
    static std::string assetPack(std::string_view code);
};

}  // namespace gloomberry
