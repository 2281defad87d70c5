// engine::AudioBackend on SDL_mixer: one music stream (Mix_Music) and up to
// 32 effect channels (Mix_Chunk). Loaded sounds are cached by path for the
// backend's lifetime; a file that cannot be loaded is logged once and then
// stays silent. Pitch is not supported: effects always play at their own pitch.
//
// SDL_mixer is process-wide, so at most one backend exists at a time; it owns
// the audio subsystem and the device while it lives.
//
//     auto audio = platform::SdlAudioBackend::create(log);  // nullptr: no device
//     if (audio) audio->playEffect("/path/assets/2x/audio/pop.mp3", false, 1, 0, 1);
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/platform/AudioBackend.h"
#include "platform/sdl/LogFunction.h"

namespace platform {

class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannelCount = 32;

    // nullptr when no audio device can be opened (or another backend is
    // alive); the caller then falls back to engine::SilentAudioBackend.
    static std::unique_ptr<SdlAudioBackend> create(LogFunction log);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;

    void preloadEffect(const std::string& path) override;
    // Returns 0 when the sound cannot be loaded or every channel is busy.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    // The mixer's own word for the channel the effect started on, while no later effect took it.
    bool isEffectPlaying(unsigned id) override;

private:
    explicit SdlAudioBackend(LogFunction log);
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    LogFunction log_;
    // Null entries are files that failed to load, kept so they log only once.
    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::array<float, kChannelCount> channelGain_{};
    std::array<unsigned, kChannelCount> channelEffect_{};  // the id each channel last started
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
    bool pitchWarned_ = false;
};

}  // namespace platform
