// Opens the sound device off the start path: the real backend is made on a
// worker thread while the first frames are drawn, and until it is there the
// calls are kept (the music asked for, volumes, pause, preloads, effects of
// the last moment) and replayed once it is. A device that cannot be opened
// means silence from then on; its failed open and teardown never hold up a
// frame. Log lines of the worker are written on the calling thread, at the
// next call after the open (or when the backend goes).
//
//     auto audio = std::make_unique<DeferredAudioBackend>([](DeferredAudioBackend::Log log) {
//         return SdlAudioBackend::create(log);  // nullptr: no device
//     });
//     audio->playBackgroundMusic(path, true);  // played as soon as the device is open
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AudioBackend.h"

namespace engine {

class DeferredAudioBackend : public AudioBackend {
public:
    using Log = std::function<void(const std::string&)>;
    // Makes the backend (nullptr: no device), logging through its argument.
    using Factory = std::function<std::unique_ptr<AudioBackend>(Log)>;

    // Effects asked for at most this long before the device opened still play.
    static constexpr std::chrono::milliseconds kLateEffect{300};

    // threadEnding runs on the worker as it ends (frees what the platform
    // keeps per thread, e.g. SDL's thread-local state).
    explicit DeferredAudioBackend(Factory factory, std::function<void()> threadEnding = {});
    // Waits for the worker (a device being opened must be closed again).
    ~DeferredAudioBackend() override;
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    // Whether the worker is done, and whether it opened a device.
    bool isSettled();
    bool hasDevice();
    // Blocks until the worker is done (tests, benchmarks).
    void waitUntilSettled();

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
    // Effects kept for the replay have no id yet (0): none of them is asked about.
    bool isEffectPlaying(unsigned id) override;

private:
    struct Effect {
        std::string path;
        bool loop;
        float pitch, pan, gain;
        std::chrono::steady_clock::time_point askedAt;
    };
    // The backend once the worker is done (replaying what was kept), else nullptr.
    AudioBackend* settle();
    // Logs what the worker said, and the line for no device; once the worker is done.
    void reportOpen(std::vector<std::string> lines);
    void open(Factory factory);

    std::mutex mutex_;
    // Guarded by mutex_ until done_; the worker's only shared state.
    bool done_ = false;
    std::unique_ptr<AudioBackend> opened_;
    std::vector<std::string> logLines_;
    std::vector<std::string> musicPreloads_, effectPreloads_;

    // The calling thread's own.
    bool replayed_ = false;
    AudioBackend* backend_ = nullptr;  // opened_ after the replay, or silence
    SilentAudioBackend silent_;
    std::optional<std::pair<std::string, bool>> music_;  // playing (path, loop)
    std::optional<float> musicVolume_, effectsVolume_;
    bool paused_ = false;
    std::vector<Effect> effects_;

    std::thread worker_;
};

}  // namespace engine
