// The grown-ups' settings of a run: the three volumes (music, effects and the
// voice of the questions and praise), mute, full screen at start, kiosk mode,
// quiet-when-hidden, calm mode and the language. They are kept in the persistent store under keys
// of their own ("settings-..."); a key never written keeps its default, so a new store plays at
// full volume, in a window, quiet when hidden, not calm. The director holds the settings of the
// running session: the stored ones with the command line's overrides, which are never written back.
//
//     Settings s = Settings::load(director->store());
//     s.musicVolume = 40;
//     s.save(director->store(), Settings::Key::MusicVolume);
//     s.applyTo(director->audio());
#pragma once

#include <string>

namespace engine {

class AudioEngine;
class Store;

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
        Language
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
    // The grown-up's language: 0 follows the system, n > 0 is the game's n-th language.
    int language = 0;

    // The store's name of a setting, e.g. "settings-musicVolume".
    static const char* storeKey(Key key);

    // Stored values over the defaults; out-of-range volumes are clamped.
    static Settings load(const Store& store);
    // Writes one setting (as it is in this object) and flushes the store.
    void save(Store& store, Key key) const;
    // Volumes and mute into the audio engine.
    void applyTo(AudioEngine& audio) const;

    int get(Key key) const;
    void set(Key key, int value);  // booleans: 0 or not; volumes clamped to 0..100
};

}  // namespace engine
