/*
 * Carries the settings between their fields, the store and the audio engine, with one table
 * joining each key to its names. Loading puts in the system-wide values, copies the fixed bits,
 * then lays stored values over the keys that are not fixed. Both passes go through set(), which
 * brings a number into range before a field takes it. Saving writes back one key, as get() gives
 * it, unless it is fixed.
 */
#include "engine/Settings.h"

#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/SystemDefaults.h"

namespace engine {
namespace {

// A null shortName marks a setting without a short name: shortName() gives "" for it, and
// keyNamed() finds it by its store key alone.
struct Row {
    Settings::Key key;
    const char* storeKey;
    const char* shortName;
};

// load() walks this table to read the store, so a key without a row is never read from it, and
// storeKey() gives "" for that key.
constexpr Row kRows[] = {
    {Settings::Key::MusicVolume, "settings-musicVolume", "music"},
    {Settings::Key::EffectsVolume, "settings-effectsVolume", "effects"},
    {Settings::Key::VoiceVolume, "settings-voiceVolume", "voice"},
    {Settings::Key::Mute, "settings-mute", "mute"},
    {Settings::Key::FullScreen, "settings-fullScreen", "fullscreen"},
    {Settings::Key::Kiosk, "settings-kiosk", "kiosk"},
    {Settings::Key::QuietWhenHidden, "settings-quietWhenHidden", "quiet"},
    {Settings::Key::Calm, "settings-calm", "calm"},
    {Settings::Key::HidePointer, "settings-hidePointer", "hidepointer"},
    {Settings::Key::IdleReturn, "settings-idleReturnMinutes", "idle"},
    // The language is a place in the game's own list, which grows: no name a
    // system-wide file could set.
    {Settings::Key::Language, "settings-language", nullptr},
    {Settings::Key::Scanning, "settings-scanning", "scanning"},
    // Milliseconds, one of three choices: kept from the system-wide file,
    // which knows only switches, volumes and the idle minutes.
    {Settings::Key::ScanPace, "settings-scanPaceMs", nullptr},
    {Settings::Key::ShowWords, "settings-showWords", "words"},
    {Settings::Key::PlayTime, "settings-playTimeMinutes", "playtime"},
    {Settings::Key::HiddenGames, "settings-hiddenGames", "hidden"},
};

bool isOneOf(std::span<const int> choices, int value) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

int clampVolume(int v) {
    return std::clamp(v, 0, Settings::kMaxVolume);
}

// A percent as a fraction of full volume: 40 gives 0.4 and 100 gives 1.
float level(int percent) {
    return static_cast<float>(percent) / static_cast<float>(Settings::kMaxVolume);
}

}  // namespace

const char* Settings::storeKey(Key key) {
    for (const Row& r : kRows)
        if (r.key == key) return r.storeKey;
    return "";
}

const char* Settings::shortName(Key key) {
    for (const Row& r : kRows)
        if (r.key == key) return r.shortName ? r.shortName : "";
    return "";
}

std::optional<Settings::Key> Settings::keyNamed(std::string_view name) {
    // Names must match whole and in the same case. The null test has to come first, because a
    // string_view cannot be compared with a null pointer.
    for (const Row& r : kRows)
        if (name == r.storeKey || (r.shortName && name == r.shortName)) return r.key;
    return std::nullopt;
}

std::span<const int> Settings::choices(Key key) {
    switch (key) {
        case Key::IdleReturn:
            return kIdleChoices;
        case Key::PlayTime:
            return kPlayTimeChoices;
        // The empty span is what isChoice() reads as "takes no choice", and it makes
        // isChoiceValue() false for any number.
        default:
            return {};
    }
}

bool Settings::isChoiceValue(Key key, int minutes) {
    return isOneOf(choices(key), minutes);
}

std::vector<Settings::Key> Settings::switchesNamed(std::string_view list) {
    std::vector<Key> keys;
    while (!list.empty()) {
        // For the last name find() gives npos, so the first min turns it into the list's length,
        // and the second min below removes no more than is left, which ends the loop. "calm,words"
        // is cut at 4, then at 5.
        const size_t comma = std::min(list.find(','), list.size());
        const std::string_view name = list.substr(0, comma);
        list.remove_prefix(std::min(comma + 1, list.size()));
        // A comma at the start, or two in a row, gives an empty name, which is passed over without
        // a log line.
        if (name.empty()) continue;
        const std::optional<Key> key = keyNamed(name);
        // A real setting that is no switch, such as "music", is logged like an unknown name. A
        // switch named twice is returned twice. The log call passes the length because a view into
        // the list has no ending zero of its own.
        if (key && isSwitch(*key))
            keys.push_back(*key);
        else
            log("No switch named %.*s", static_cast<int>(name.size()), name.data());
    }
    return keys;
}

Settings Settings::load(const Store& store) {
    return load(store, SystemDefaults{});
}

Settings Settings::load(const Store& store, const SystemDefaults& system) {
    Settings s;
    for (const auto& [key, value] : system.values) s.set(key, value);
    s.fixed = system.fixed;
    for (const Row& r : kRows) {
        // set() does not look at the fixed bits, so this test is what keeps a stored value from
        // replacing a fixed one.
        if (s.isFixed(r.key)) continue;
        const auto it = store.values().find(r.storeKey);
        // A key the store lacks keeps the system-wide value, or else the default from the field's
        // initialiser.
        if (it != store.values().end()) s.set(r.key, it->second);
    }
    return s;
}

// Stores the value this object holds now, so an override set for this key would be written with
// it.
void Settings::save(Store& store, Key key) const {
    if (isFixed(key)) return;
    store.setInteger(storeKey(key), get(key));
    store.flush();
}

void Settings::applyTo(AudioEngine& audio) const {
    audio.setLevels({level(musicVolume), level(effectsVolume), level(voiceVolume)});
    audio.setMuted(mute);
}

// Gives a setting as the integer that save() stores and set() takes back, switches as 0 or 1. A
// new key needs a case here and in set(); without them it reads as 0 and ignores what is set.
int Settings::get(Key key) const {
    switch (key) {
        case Key::MusicVolume:
            return musicVolume;
        case Key::EffectsVolume:
            return effectsVolume;
        case Key::VoiceVolume:
            return voiceVolume;
        case Key::Mute:
            return mute ? 1 : 0;
        case Key::FullScreen:
            return fullScreen ? 1 : 0;
        case Key::Kiosk:
            return kiosk ? 1 : 0;
        case Key::QuietWhenHidden:
            return quietWhenHidden ? 1 : 0;
        case Key::HidePointer:
            return hidePointer ? 1 : 0;
        case Key::IdleReturn:
            return idleReturnMinutes;
        case Key::Calm:
            return calm ? 1 : 0;
        case Key::Language:
            return language;
        case Key::Scanning:
            return scanning ? 1 : 0;
        case Key::ScanPace:
            return scanPaceMs;
        case Key::ShowWords:
            return showWords ? 1 : 0;
        case Key::PlayTime:
            return playTimeMinutes;
        case Key::HiddenGames:
            return hiddenGames;
    }
    return 0;
}

// Numbers from the store and the system-wide file enter here, so range checks belong in this one
// place. The fixed bits are not checked: a caller that must respect them asks isFixed() first.
void Settings::set(Key key, int value) {
    switch (key) {
        case Key::MusicVolume:
            // Out-of-range volumes go to the nearest end: 130 becomes 100, -5 becomes 0.
            musicVolume = clampVolume(value);
            break;
        case Key::EffectsVolume:
            effectsVolume = clampVolume(value);
            break;
        case Key::VoiceVolume:
            voiceVolume = clampVolume(value);
            break;
        case Key::Mute:
            mute = value != 0;
            break;
        case Key::FullScreen:
            fullScreen = value != 0;
            break;
        case Key::Kiosk:
            kiosk = value != 0;
            break;
        case Key::QuietWhenHidden:
            quietWhenHidden = value != 0;
            break;
        case Key::HidePointer:
            hidePointer = value != 0;
            break;
        case Key::IdleReturn:
            // A number that is no choice (a store edited elsewhere) is off.
            idleReturnMinutes = isChoiceValue(key, value) ? value : 0;
            break;
        case Key::PlayTime:
            // As with the idle return, a number outside the list turns the limit off: 45 is kept,
            // 50 becomes 0.
            playTimeMinutes = isChoiceValue(key, value) ? value : 0;
            break;
        case Key::Calm:
            calm = value != 0;
            break;
        case Key::Language:
            // A negative number falls back to 0, which follows the system; no upper limit is
            // applied.
            language = std::max(0, value);
            break;
        case Key::Scanning:
            scanning = value != 0;
            break;
        case Key::ScanPace:
            // A pace that is no choice keeps the one before.
            if (isOneOf(kScanPaceChoices, value)) scanPaceMs = value;
            break;
        case Key::ShowWords:
            showWords = value != 0;
            break;
        // With seven games kAllGames is 127, so 130 (128 + 2) is cut to 2, which hides game 2
        // alone.
        case Key::HiddenGames:
            // Bits of games the game does not have (a store edited elsewhere) mean nothing.
            hiddenGames = value & kAllGames;
            break;
    }
}

}  // namespace engine
