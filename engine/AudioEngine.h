// Background music and sound effects by asset name. Resolves names through
// FileUtils, writes every call to the trace ("music" and "effect" records),
// logs a missing file once per call and otherwise hands the call to the
// platform's AudioBackend (SDL_mixer in a window, silence when headless).
// A mute switch silences the output without changing what is traced.
//
//     audio.playBackgroundMusic("audio/bg_1.mp3", true);
//     audio.playEffect("audio/button.mp3");
#pragma once

#include <string>

#include "engine/platform/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    explicit AudioEngine(AudioBackend* backend);

    void preloadBackgroundMusic(const std::string& name);
    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    const std::string& currentMusic() const { return currentMusic_; }
    bool isMusicPlaying() const { return !currentMusic_.empty(); }

    void preloadEffect(const std::string& name);
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // The app went to the background / came back.
    void pauseAll();
    void resumeAll();

    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

private:
    std::string resolve(const std::string& name) const;

    AudioBackend* backend_;
    SilentAudioBackend silent_;
    std::string currentMusic_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool muted_ = false;
};

}  // namespace engine
