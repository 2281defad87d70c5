// Sound through the page's Web Audio graph (web/host.js): music looped with
// its volume, effects through one effects gain, MP3 decoded by the browser.
// A browser starts sound only after the first touch or key; the page keeps
// the music asked for before it and starts it then.
//
//     platform::WebAudioBackend audio;  // Platform::audio
//     audio.playBackgroundMusic("/assets/2x/audio/bg_1.mp3", true);
#pragma once

#include "engine/platform/AudioBackend.h"

namespace platform {

class WebAudioBackend : public engine::AudioBackend {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void pauseAll() override;
    void resumeAll() override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    // From its ask until its buffer source ends or is stopped.
    bool isEffectPlaying(unsigned id) override;
};

}  // namespace platform
