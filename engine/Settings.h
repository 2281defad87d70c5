// The grown-ups' settings of a run: the three volumes (music, effects and the
// voice of the questions and praise), mute, full screen at start, kiosk mode,
// quiet-when-hidden, calm mode, hiding the mouse pointer, going back to the menu when idle, the
// language, switch scanning with its pace, showing the spoken words, the play-time limit and the
// games the picker leaves out. They
// are kept in the persistent store under keys of their own ("settings-..."); a key never written
// keeps its default, so a new store plays at full volume, in a window, quiet when hidden, not calm.
// The director holds the settings of the running session: the stored ones with the command line's
// overrides, which are never written back. A school's system-wide file (SystemDefaults) lies under
// the store: its values are the defaults, and the keys it fixes keep its values whatever the store
// holds.
//
//     Settings s = Settings::load(director->store());
//     s.musicVolume = 40;
//     s.save(director->store(), Settings::Key::MusicVolume);
//     s.applyTo(director->audio());
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioEngine;
class Store;
struct SystemDefaults;

struct Settings {
    enum class Key {
        MusicVolume,
        EffectsVolume,
        VoiceVolume,
        Mute,
        FullScreen,
        Kiosk,
        QuietWhenHidden,
        Calm,
        HidePointer,
        IdleReturn,
        Language,
        Scanning,
        ScanPace,
        ShowWords,
        PlayTime,
        HiddenGames
    };
    static constexpr int kMaxVolume = 100;  // volumes are whole percents, 0 to 100

    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
    int voiceVolume = kMaxVolume;
    bool mute = false;
    bool fullScreen = false;
    bool kiosk = false;
    bool quietWhenHidden = true;
    // Calm mode: no lightning, the scrolling layers and idle animations at a
    // quarter of their speed, no shake; the games play the same.
    bool calm = false;
    // The mouse pointer hidden all the time (touch-only stations); otherwise
    // it is hidden only while the last input was a touch.
    bool hidePointer = false;
    // Minutes without a touch or a key after which the game goes back to the
    // main menu, one of kIdleChoices; 0: never.
    int idleReturnMinutes = 0;
    static constexpr int kIdleChoices[] = {0, 2, 5, 10};
    // The grown-up's language: 0 follows the system, n > 0 is the game's n-th language.
    int language = 0;
    // Switch scanning: the highlight ring steps over the screen's targets by
    // itself every scanPaceMs milliseconds (one of kScanPaceChoices), and any
    // key, click or touch taps the highlighted one (engine/KeyPlay.h).
    bool scanning = false;
    int scanPaceMs = 1500;
    static constexpr int kScanPaceChoices[] = {1000, 1500, 2500};
    // The words of a spoken question or praise shown in a caption while it is spoken.
    bool showWords = false;
    // Minutes of play a day before the goodnight screen, one of kPlayTimeChoices; 0: no limit.
    int playTimeMinutes = 0;
    static constexpr int kPlayTimeChoices[] = {0, 10, 20, 30, 45, 60};
    // The games the picker leaves out: bit n - 1 for game n (1 to kGames).
    int hiddenGames = 0;
    static constexpr int kGames = 7;
    static constexpr int kAllGames = (1 << kGames) - 1;
    bool isGameHidden(int game) const { return (hiddenGames >> (game - 1)) & 1; }
    // One bit per Key: set by the system-wide file, not to be changed here.
    unsigned fixed = 0;

    // The store's name of a setting, e.g. "settings-musicVolume".
    static const char* storeKey(Key key);
    // The setting's short name, as the settings page's rows and the
    // system-wide file call it: "music", "effects", "voice", "mute",
    // "fullscreen", "kiosk", "quiet", "calm", "hidepointer", "idle", "scanning", "words",
    // "playtime", "hidden".
    static const char* shortName(Key key);
    // The setting a store key or a short name names.
    static std::optional<Key> keyNamed(std::string_view name);
    static bool isVolume(Key key) { return key <= Key::VoiceVolume; }
    // A setting that takes one of a few numbers of minutes (the idle return, the play time).
    static bool isChoice(Key key) { return !choices(key).empty(); }
    // Its numbers, first 0 for off; empty for the other settings.
    static std::span<const int> choices(Key key);
    static bool isChoiceValue(Key key, int minutes);
    // An on/off setting (no volume, choice, game set, pace or language).
    static bool isSwitch(Key key) {
        return !isVolume(key) && !isChoice(key) && !isGameSet(key) && key != Key::Language &&
               key != Key::ScanPace;
    }
    // The switches a list of short names separated by commas names ("calm,words"),
    // as a host that has no command line takes them for one run (the browser's
    // ?calm&words); a name of no switch is left out, with one log line.
    static std::vector<Key> switchesNamed(std::string_view list);
    // A setting that holds a set of game numbers (the hidden games).
    static bool isGameSet(Key key) { return key == Key::HiddenGames; }

    bool isFixed(Key key) const { return (fixed >> static_cast<unsigned>(key)) & 1u; }
    void setFixed(Key key) { fixed |= 1u << static_cast<unsigned>(key); }

    // Stored values over the defaults; out-of-range volumes are clamped.
    static Settings load(const Store& store);
    // The same over the system-wide file's values, which the store cannot
    // change for the keys the file fixes.
    static Settings load(const Store& store, const SystemDefaults& system);
    // Writes one setting (as it is in this object) and flushes the store; a
    // fixed setting is never written.
    void save(Store& store, Key key) const;
    // Volumes and mute into the audio engine.
    void applyTo(AudioEngine& audio) const;

    int get(Key key) const;
    void set(Key key, int value);  // booleans: 0 or not; volumes clamped to 0..100
};

}  // namespace engine
