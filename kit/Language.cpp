#include "kit/Language.h"

#include <cctype>
#include <utility>

#include "engine/Catalogue.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TextureCache.h"
#include "engine/platform/AssetPacks.h"

namespace gloomberry {
namespace {

constexpr Language::Info kLanguages[] = {
    {"en", "English"},  {"es", "Español"},      {"fr", "Français"},   {"de", "Deutsch"},
    {"it", "Italiano"}, {"pt_BR", "Português"}, {"nl", "Nederlands"}, {"pl", "Polski"},
    {"tr", "Türkçe"},   {"uk", "Українська"},
};
constexpr const char* kEnglish = "en";

struct State {
    std::string loaded = kEnglish;
    engine::Catalogue catalogue;  // empty for English: the ids are the English words
    std::function<void(const std::string&)> onLoaded;
};
State& state() {
    static State s;
    return s;
}

engine::Catalogue readCatalogue(const std::string& code) {
    if (code == kEnglish) return engine::Catalogue();
    const std::string name = "locale/" + code + ".po";
    const auto bytes = engine::FileUtils::get().readAsset(name);
    if (!bytes) {
        engine::log("Language %s: no catalogue %s; every word shown in English", code.c_str(),
                    name.c_str());
        return engine::Catalogue();
    }
    std::string error;
    auto c = engine::Catalogue::parse(
        code, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
        &error);
    if (!c) {
        engine::log("Language %s: %s %s; every word shown in English", code.c_str(), name.c_str(),
                    error.c_str());
        return engine::Catalogue();
    }
    return std::move(*c);
}

// The language's own pictures (those with words) and voices come before the
// common pack's. A picture held from the old language's folder, or one the new
// language has its own of, is read again when next asked for; the screen being
// rebuilt then shows the new language's.
void usePack(const std::string& code) {
    engine::FileUtils& files = engine::FileUtils::get();
    const std::string before = files.languageFolder();
    const std::string after = Language::packFolder(code);
    files.setLanguageFolder(after);
    if (engine::Director* d = engine::Director::getInstance())
        d->textureCache().forgetIf([&](const std::string& name) {
            return files.languageFolderHolds(before, name) ||
                   files.languageFolderHolds(after, name);
        });
}

}  // namespace

std::span<const Language::Info> Language::all() {
    return kLanguages;
}

std::string Language::tr(std::string_view english) {
    // Checked at every word, so a screen built outside the screen map (a test
    // building a scene directly) speaks the current language too.
    ensureLoaded();
    return state().catalogue.translate(english);
}

std::optional<std::string> Language::codeForLocale(std::string_view locale) {
    // "ll_CC.charset@modifier" or the browser's "ll-CC"
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string lang(locale.substr(0, locale.find_first_of("_-")));
    for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang == "pt") return std::string("pt_BR");  // the one Portuguese the game has
    for (const Info& l : kLanguages)
        if (lang == l.code) return lang;
    return std::nullopt;
}

std::optional<std::string> Language::firstKnown(const std::vector<std::string>& locales) {
    for (const std::string& l : locales)
        if (auto code = codeForLocale(l)) return code;
    return std::nullopt;
}

std::string Language::wanted() {
    engine::Director* d = engine::Director::getInstance();
    if (!d) return kEnglish;
    if (!d->languageOverride().empty()) {
        if (auto code = codeForLocale(d->languageOverride())) return *code;
    }
    const int stored = d->settings().language;
    if (stored > 0 && stored <= static_cast<int>(std::size(kLanguages)))
        return kLanguages[stored - 1].code;
    return firstKnown(d->systemLocales()).value_or(kEnglish);
}

bool Language::ensureLoaded() {
    const std::string code = wanted();
    State& s = state();
    if (code == s.loaded) return false;
    // In the browser the catalogue comes with the language's pack: until it is
    // in, the old language stays (the screen map waits for the pack first).
    engine::Director* d = engine::Director::getInstance();
    const std::string pack = assetPack(code);
    if (engine::AssetPacks* packs = d ? d->assetPacks() : nullptr;
        packs && !pack.empty() && !packs->isReady(pack))
        return false;
    s.catalogue = readCatalogue(code);
    s.loaded = code;
    usePack(code);
    engine::log("Language %s", code.c_str());
    if (s.onLoaded) s.onLoaded(code);
    return true;
}

void Language::setOnLoaded(std::function<void(const std::string&)> heard) {
    State& s = state();
    s.onLoaded = std::move(heard);
    if (s.onLoaded) s.onLoaded(s.loaded);
}

std::string Language::assetPack(std::string_view code) {
    if (code.empty() || code == kEnglish) return "";
    return "lang-" + std::string(code);
}

std::string Language::packFolder(std::string_view code) {
    if (code.empty() || code == kEnglish) return "";
    return "lang/" + std::string(code);
}

const std::string& Language::loaded() {
    return state().loaded;
}

}  // namespace gloomberry
