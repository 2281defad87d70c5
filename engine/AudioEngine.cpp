#include "engine/AudioEngine.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

AudioEngine::AudioEngine(AudioBackend* backend) : backend_(backend ? backend : &silent_) {}

std::string AudioEngine::resolve(const std::string& name) const {
    std::string path = FileUtils::get().fullPathFor(name);
    if (path.empty()) logMissingAsset("sound", name);
    return path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    Trace::emit("music", JsonObject().add("op", "preload").add("file", name));
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadBackgroundMusic(path);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    Trace::emit("music", JsonObject().add("op", "play").add("file", name).add("loop", loop));
    currentMusic_ = name;
    const std::string path = resolve(name);
    if (!path.empty()) backend_->playBackgroundMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    Trace::emit("music", JsonObject().add("op", "stop"));
    currentMusic_.clear();
    backend_->stopBackgroundMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    Trace::emit("music", JsonObject().add("op", "volume").add("value", volume));
    musicVolume_ = volume;
    backend_->setBackgroundMusicVolume(muted_ ? 0.0f : volume);
}

void AudioEngine::preloadEffect(const std::string& name) {
    Trace::emit("effect", JsonObject().add("op", "preload").add("file", name));
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                 float gain) {
    Trace::emit("effect", JsonObject().add("op", "play").add("file", name));
    const std::string path = resolve(name);
    if (path.empty()) return 0;
    return backend_->playEffect(path, loop, pitch, pan, gain);
}

void AudioEngine::stopAllEffects() {
    Trace::emit("effect", JsonObject().add("op", "stopAll"));
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    Trace::emit("effect", JsonObject().add("op", "volume").add("value", volume));
    effectsVolume_ = volume;
    backend_->setEffectsVolume(muted_ ? 0.0f : volume);
}

void AudioEngine::pauseAll() {
    backend_->pauseAll();
}

void AudioEngine::resumeAll() {
    backend_->resumeAll();
}

void AudioEngine::setMuted(bool muted) {
    muted_ = muted;
    backend_->setBackgroundMusicVolume(muted ? 0.0f : musicVolume_);
    backend_->setEffectsVolume(muted ? 0.0f : effectsVolume_);
}

}  // namespace engine
