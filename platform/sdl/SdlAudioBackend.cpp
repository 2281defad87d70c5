/*
 * Turns file paths into playing sound through SDL_mixer's global state. A successful create leaves
 * the mixer open, and the destructor takes it down again. Both play methods fetch their sound
 * through a lookup that loads on first use, so preloading merely runs that lookup early. Effects
 * also leave a gain and an id in per-channel arrays, which later volume changes and playing
 * queries read back.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Set by the constructor and cleared last in the destructor, so a create that fails leaves it
// false and can be tried again.
bool gBackendAlive = false;

// Volumes may arrive above 1 (the interface passes them on as they are); only
// SDL's own range is enforced, here.
int mixerVolume(float volume) {
    const float scaled = std::round(volume * MIX_MAX_VOLUME);
    // A negative volume must not reach SDL_mixer, which takes it as a query and changes nothing.
    if (!(scaled > 0)) return 0;  // also catches NaN
    // With SDL_mixer's maximum of 128, 0.5 gives 64, while 1.5 scales to 192 and is capped at 128.
    return static_cast<int>(std::min<float>(scaled, MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create(LogFunction log) {
    if (gBackendAlive) {
        if (log) log("SdlAudioBackend: another backend already owns the mixer");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log) log(std::string("SdlAudioBackend: no audio subsystem: ") + SDL_GetError());
        return nullptr;
    }
    // Without the MP3 decoder WAV and OGG still play, so this only warns.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0 && log) {
        log(std::string("SdlAudioBackend: no MP3 support: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (log)
            log(std::string("SdlAudioBackend: cannot open an audio device: ") + Mix_GetError());
        // No object exists yet to clean up, so the earlier steps are undone here in reverse order.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL_mixer opens with 8 channels; this raises it to the size of the per-channel arrays.
    Mix_AllocateChannels(kChannelCount);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(log)));
}

SdlAudioBackend::SdlAudioBackend(LogFunction log) : log_(std::move(log)) {
    gBackendAlive = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the sounds are freed, and they are freed while the mixer is still
    // open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : music_) {
        if (m) Mix_FreeMusic(m);
    }
    for (auto& [path, c] : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gBackendAlive = false;
}

Mix_Music* SdlAudioBackend::music(const std::string& path) {
    auto it = music_.find(path);
    // A cached null returns here too, so a failed file is not tried again during this backend's
    // life.
    if (it != music_.end()) return it->second;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded && log_) log_("SdlAudioBackend: cannot load music " + path + ": " + Mix_GetError());
    music_.emplace(path, loaded);
    return loaded;
}

Mix_Chunk* SdlAudioBackend::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded && log_)
        log_("SdlAudioBackend: cannot load effect " + path + ": " + Mix_GetError());
    chunks_.emplace(path, loaded);
    return loaded;
}

void SdlAudioBackend::preloadBackgroundMusic(const std::string& path) {
    music(path);
}

void SdlAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        // The old tune should not go on playing under the new scene.
        Mix_HaltMusic();
        return;
    }
    // For music the count is total plays, so 1 means once; for effects it is extra repeats, so
    // once is 0.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0 && log_) {
        log_("SdlAudioBackend: cannot play music " + path + ": " + Mix_GetError());
    }
}

void SdlAudioBackend::stopBackgroundMusic() {
    Mix_HaltMusic();
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudioBackend::pauseAll() {
    // The mixer marks a paused channel with SDL's tick count, so a pause in
    // SDL's first millisecond (tick 0) would not take.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioBackend::resumeAll() {
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void SdlAudioBackend::preloadEffect(const std::string& path) {
    chunk(path);
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    if (std::fabs(pitch - 1.0f) > 0.01f && !pitchWarned_) {
        pitchWarned_ = true;
        if (log_) log_("SdlAudioBackend: pitch is not supported; effects play at pitch 1");
    }
    // Pick the channel first so volume and panning are in place before the
    // first sample plays.
    const int channel = Mix_GroupAvailable(-1);
    // Negative means every channel is busy; the upper bound protects the array writes below.
    if (channel < 0 || channel >= kChannelCount) return 0;
    // Kept unscaled so that setEffectsVolume can recompute this channel's volume later.
    channelGain_[channel] = gain;
    Mix_Volume(channel, mixerVolume(gain * effectsVolume_));
    const float p = std::clamp(std::isnan(pan) ? 0.0f : pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and pan 0 leaves
    // both at 255.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return 0;
    const unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 means "none"
    channelEffect_[channel] = id;
    return id;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) {
    // Channels that never played hold id 0, so without this check 0 would match one of them.
    if (id == 0) return false;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (channelEffect_[channel] == id) return Mix_Playing(channel) != 0;
    return false;
}

void SdlAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    // Sounding effects change at once: gain 0.5 at volume 0.5 becomes 32 of 128. Unused channels
    // have gain 0 and get silence, which playEffect overwrites before it starts a sound.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        Mix_Volume(channel, mixerVolume(channelGain_[channel] * volume));
    }
}

}  // namespace platform
