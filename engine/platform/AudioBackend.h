// Sound output, implemented by a platform backend. The engine's AudioEngine
// resolves asset names to file paths, checks the files exist, writes the trace
// and then calls these; a backend only has to make (or not make) sound.
//
//     backend.playBackgroundMusic("/path/assets/2x/audio/bg_1.mp3", true);
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1, larger passed as is
    virtual void pauseAll() = 0;                              // the app went to the background
    virtual void resumeAll() = 0;                             // the app came back

    virtual void preloadEffect(const std::string& path) = 0;
    // Plays once (or looped) with pitch, pan (-1..1) and gain; returns an id, 0 if none.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1, larger passed as is
    // Whether the effect playEffect returned id for is still sounding (paused
    // counts as sounding); false once it ended or was stopped, and for 0.
    virtual bool isEffectPlaying(unsigned id) = 0;
};

// The backend of headless runs and of machines without a sound device.
class SilentAudioBackend : public AudioBackend {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    bool isEffectPlaying(unsigned) override { return false; }
};

}  // namespace engine
