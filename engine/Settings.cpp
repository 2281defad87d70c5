#include "engine/Settings.h"

#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/Store.h"

namespace engine {
namespace {

struct Row {
    Settings::Key key;
    const char* storeKey;
};

constexpr Row kRows[] = {
    {Settings::Key::MusicVolume, "settings-musicVolume"},
    {Settings::Key::EffectsVolume, "settings-effectsVolume"},
    {Settings::Key::VoiceVolume, "settings-voiceVolume"},
    {Settings::Key::Mute, "settings-mute"},
    {Settings::Key::FullScreen, "settings-fullScreen"},
    {Settings::Key::Kiosk, "settings-kiosk"},
    {Settings::Key::QuietWhenHidden, "settings-quietWhenHidden"},
    {Settings::Key::Calm, "settings-calm"},
    {Settings::Key::Language, "settings-language"},
};

int clampVolume(int v) {
    return std::clamp(v, 0, Settings::kMaxVolume);
}

float level(int percent) {
    return static_cast<float>(percent) / static_cast<float>(Settings::kMaxVolume);
}

}  // namespace

const char* Settings::storeKey(Key key) {
    for (const Row& r : kRows)
        if (r.key == key) return r.storeKey;
    return "";
}

Settings Settings::load(const Store& store) {
    Settings s;
    for (const Row& r : kRows) {
        const auto it = store.values().find(r.storeKey);
        if (it != store.values().end()) s.set(r.key, it->second);
    }
    return s;
}

void Settings::save(Store& store, Key key) const {
    store.setInteger(storeKey(key), get(key));
    store.flush();
}

void Settings::applyTo(AudioEngine& audio) const {
    audio.setLevels({level(musicVolume), level(effectsVolume), level(voiceVolume)});
    audio.setMuted(mute);
}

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
        case Key::Calm:
            return calm ? 1 : 0;
        case Key::Language:
            return language;
    }
    return 0;
}

void Settings::set(Key key, int value) {
    switch (key) {
        case Key::MusicVolume:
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
        case Key::Calm:
            calm = value != 0;
            break;
        case Key::Language:
            language = std::max(0, value);
            break;
    }
}

}  // namespace engine
