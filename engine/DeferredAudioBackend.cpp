/*
 * Playback calls go through settle: while the worker is opening the device it gives nullptr and
 * the call only changes the kept state, afterwards it gives the backend to forward to. open runs
 * on the worker and hands over its result by setting done_ under mutex_. The first settle after
 * that joins the worker and replays the kept state once, before the call that triggered it is
 * forwarded. The kept state other than preloads and log lines has no lock, so these calls must
 * come from one thread.
 */
#include "engine/DeferredAudioBackend.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(Factory factory, std::function<void()> threadEnding) {
    // Started in the body, when every member the worker touches is already initialised.
    worker_ = std::thread([this, f = std::move(factory), end = std::move(threadEnding)]() mutable {
        open(std::move(f));
        if (end) end();
    });
}

DeferredAudioBackend::~DeferredAudioBackend() {
    if (worker_.joinable()) worker_.join();
    // Its lines are still said; nothing is replayed into a device about to close.
    if (!replayed_) reportOpen(std::move(logLines_));
}

void DeferredAudioBackend::open(Factory factory) {
    // The factory runs without the lock, so callers can go on queueing while the device opens.
    std::unique_ptr<AudioBackend> made = factory([this](const std::string& line) {
        std::lock_guard lock(mutex_);
        logLines_.push_back(line);
    });
    // Preloads decode their files: done here too, while the game starts.
    for (;;) {
        std::vector<std::string> music, effects;
        {
            std::lock_guard lock(mutex_);
            // Finding the lists empty and setting done_ happen under one lock, so with a device no
            // path queued before done_ is left behind. Without a device the queued paths are
            // dropped.
            if (!made || (musicPreloads_.empty() && effectPreloads_.empty())) {
                opened_ = std::move(made);
                done_ = true;
                return;
            }
            music.swap(musicPreloads_);
            effects.swap(effectPreloads_);
        }
        // Decoding happens outside the lock; paths queued meanwhile are picked up by the next
        // round of the loop.
        for (const std::string& p : music) made->preloadBackgroundMusic(p);
        for (const std::string& p : effects) made->preloadEffect(p);
    }
}

AudioBackend* DeferredAudioBackend::settle() {
    if (replayed_) return backend_;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        if (!done_) return nullptr;
        lines.swap(logLines_);
    }
    // done_ is already set, so this waits at most for threadEnding to finish.
    if (worker_.joinable()) worker_.join();
    replayed_ = true;
    reportOpen(std::move(lines));
    if (!opened_) {
        backend_ = &silent_;
        return backend_;
    }
    backend_ = opened_.get();
    // Volumes go first, so that the music and effects below start at the chosen level.
    if (musicVolume_) backend_->setBackgroundMusicVolume(*musicVolume_);
    if (effectsVolume_) backend_->setEffectsVolume(*effectsVolume_);
    if (music_) backend_->playBackgroundMusic(music_->first, music_->second);
    // Age is measured at this replay: an effect asked for 250 ms ago plays, one from 400 ms ago is
    // dropped.
    const auto now = std::chrono::steady_clock::now();
    for (const Effect& e : effects_)
        if (now - e.askedAt <= kLateEffect)
            backend_->playEffect(e.path, e.loop, e.pitch, e.pan, e.gain);
    // Pausing comes last, so that it also holds what the replay has just started.
    if (paused_) backend_->pauseAll();
    effects_.clear();
    return backend_;
}

void DeferredAudioBackend::reportOpen(std::vector<std::string> lines) {
    for (const std::string& line : lines) log("%s", line.c_str());
    if (!opened_) log("No sound device: playing silently");
}

bool DeferredAudioBackend::isSettled() {
    return settle() != nullptr;
}

bool DeferredAudioBackend::hasDevice() {
    return settle() != nullptr && backend_ != &silent_;
}

void DeferredAudioBackend::waitUntilSettled() {
    // open sets done_ before the thread ends, so the settle after this join always has a backend
    // to give.
    if (worker_.joinable()) worker_.join();
    settle();
}

void DeferredAudioBackend::preloadBackgroundMusic(const std::string& path) {
    {
        // While the worker runs, it preloads before it is done.
        std::lock_guard lock(mutex_);
        // The lock must be released before settle below, which takes the same mutex_; a std::mutex
        // cannot be locked twice by one thread.
        if (!done_) return musicPreloads_.push_back(path);
    }
    if (AudioBackend* b = settle()) b->preloadBackgroundMusic(path);
}

void DeferredAudioBackend::preloadEffect(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (!done_) return effectPreloads_.push_back(path);
    }
    if (AudioBackend* b = settle()) b->preloadEffect(path);
}

void DeferredAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    if (AudioBackend* b = settle()) return b->playBackgroundMusic(path, loop);
    // Only the latest request is kept, so music replaced before the device opens is never heard.
    music_ = std::make_pair(path, loop);
}

void DeferredAudioBackend::stopBackgroundMusic() {
    if (AudioBackend* b = settle()) return b->stopBackgroundMusic();
    music_.reset();
}

void DeferredAudioBackend::setBackgroundMusicVolume(float volume) {
    if (AudioBackend* b = settle()) return b->setBackgroundMusicVolume(volume);
    musicVolume_ = volume;
}

void DeferredAudioBackend::pauseAll() {
    if (AudioBackend* b = settle()) return b->pauseAll();
    paused_ = true;
}

void DeferredAudioBackend::resumeAll() {
    if (AudioBackend* b = settle()) return b->resumeAll();
    paused_ = false;
}

unsigned DeferredAudioBackend::playEffect(const std::string& path, bool loop, float pitch,
                                          float pan, float gain) {
    if (AudioBackend* b = settle()) return b->playEffect(path, loop, pitch, pan, gain);
    effects_.push_back({path, loop, pitch, pan, gain, std::chrono::steady_clock::now()});
    return 0;
}

void DeferredAudioBackend::stopAllEffects() {
    if (AudioBackend* b = settle()) return b->stopAllEffects();
    // Effects stopped while the device is still opening must not sound in the replay.
    effects_.clear();
}

void DeferredAudioBackend::setEffectsVolume(float volume) {
    if (AudioBackend* b = settle()) return b->setEffectsVolume(volume);
    effectsVolume_ = volume;
}

bool DeferredAudioBackend::isEffectPlaying(unsigned id) {
    if (AudioBackend* b = settle()) return b->isEffectPlaying(id);
    return false;
}

}  // namespace engine
