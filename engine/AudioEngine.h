// Background music and sound effects by asset name. Resolves names through
// FileUtils, writes every call to the trace ("music" and "effect" records),
// logs a missing file once per call and otherwise hands the call to the
// platform's AudioBackend (SDL_mixer in a window, silence when headless).
// A mute switch silences the output without changing what is traced.
//
// The grown-ups' levels (music, effects, voice: 0 to 1) scale what the scenes
// ask for: music plays at the scene's music volume times the music level,
// effects at their gain times the scene's effects volume (at most 1) times the
// effects level, and the spoken questions and praise (playVoice) at their gain
// times the voice level. Every play's trace record carries that "volume".
// While the host's window is hidden, setHidden pauses the output and keeps
// whatever starts meanwhile silent, until the window is back.
//
// The voice last started is followed to its end, so the screens can show its
// words exactly while it speaks: it plays for the file's length on the frame
// clock (advance, which the director calls every frame; headless runs and
// the Android library, which make no sound, follow the same clock), ends
// sooner when the backend reports its effect ended, and at once when the
// effects are stopped or another voice starts.
//
//     audio.playBackgroundMusic("audio/bg_1.mp3", true);
//     audio.playEffect("audio/button.mp3");
//     audio.playVoice("audio/qn_4.mp3");
#pragma once

#include <string>
#include <unordered_map>

#include "engine/AssetReports.h"
#include "engine/platform/AudioBackend.h"

namespace engine {

struct AudioLevels {
    float music = 1;
    float effects = 1;
    float voice = 1;
};

class AudioEngine {
public:
    explicit AudioEngine(AudioBackend* backend);

    void preloadBackgroundMusic(const std::string& name);
    void playBackgroundMusic(const std::string& name, bool loop = true);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& name);
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    // A spoken question or praise: an effect played once at the voice level.
    unsigned playVoice(const std::string& name);
    void stopAllEffects();
    // The name playVoice was given while that voice is playing, else "".
    const std::string& voice() const { return voice_; }
    bool isVoicePlaying() const { return !voice_.empty(); }
    // The frame's time has passed: a voice whose length is over, or whose
    // effect the backend no longer plays, ends.
    void advance(double dt);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // The app went to the background / came back.
    void pauseAll();
    void resumeAll();

    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    void setLevels(const AudioLevels& levels);
    const AudioLevels& levels() const { return levels_; }

    // The window was hidden (true) or is back (false): pause and resume the
    // output; sounds that start while hidden stay silent.
    void setHidden(bool hidden);
    bool isHidden() const { return hidden_; }

private:
    // The file's path, or "" with one line per file the first time: a scene
    // plays the same sound again and again.
    std::string resolve(const std::string& name);
    // resolved, when given, receives the file's path ("" when there is none).
    unsigned play(const std::string& name, bool loop, float pitch, float pan, float volume,
                  bool voice, std::string* resolved = nullptr);
    float musicOutput() const;
    void applyOutput();
    // Seconds the file at path plays (0 when its frames cannot be read), read once per path.
    double lengthOf(const std::string& path);

    AudioBackend* backend_;
    SilentAudioBackend silent_;
    std::string currentMusic_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool muted_ = false;
    bool hidden_ = false;
    AudioLevels levels_;
    AssetReports reports_;
    std::string voice_;
    unsigned voiceEffect_ = 0;
    double voiceLeft_ = 0;
    std::unordered_map<std::string, double> lengths_;
};

}  // namespace engine
