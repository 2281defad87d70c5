/*
 * Carries sound requests by asset name to the backend: a play or preload is traced first, then
 * resolved to a path, and goes no further when there is none. Scene volumes and levels are stored
 * as given and clamped when used. Muting, hiding, levels and the music volume meet in applyOutput,
 * which has to run after a change to one of them. A voice is an ordinary effect whose name, id and
 * remaining time are kept beside it, for advance to count down.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SoundLength.h"
#include "engine/Trace.h"

namespace engine {
namespace {

// Volumes above 1 (the voices once asked for 2.0) cannot be louder than full.
float unit(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// The backend is not owned and must outlive the engine. A null one is replaced by silent_, which
// is constructed after backend_, so only its address may be used here.
AudioEngine::AudioEngine(AudioBackend* backend) : backend_(backend ? backend : &silent_) {}

std::string AudioEngine::resolve(const std::string& name) {
    FileUtils::Lookup file = FileUtils::get().findAsset(name);
    if (!file.problem.empty())
        reports_.unreadable("sound", name, file.problem);
    else if (file.path.empty())
        reports_.missing("sound", name);
    // A member of a local is not moved implicitly on return; without std::move the path would be
    // copied.
    return std::move(file.path);
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    Trace::emit("music", JsonObject().add("op", "preload").add("file", name));
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadBackgroundMusic(path);
}

// Each factor is clamped before multiplying: a scene volume of 2.0 at level 0.5 gives 0.5, not
// 1.0.
float AudioEngine::musicOutput() const {
    return unit(musicVolume_) * unit(levels_.music);
}

// The backend's own volumes carry only silence: mute or a hidden window. The
// levels go into the music volume and into each effect's gain.
void AudioEngine::applyOutput() {
    const bool silent = muted_ || hidden_;
    backend_->setBackgroundMusicVolume(silent ? 0.0f : musicOutput());
    backend_->setEffectsVolume(silent ? 0.0f : 1.0f);
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    Trace::emit("music", JsonObject()
                             .add("op", "play")
                             .add("file", name)
                             .add("loop", loop)
                             .add("volume", musicOutput()));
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
    // While muted or hidden this sends 0 again; the new volume is heard once the silence ends.
    applyOutput();
}

void AudioEngine::preloadEffect(const std::string& name) {
    Trace::emit("effect", JsonObject().add("op", "preload").add("file", name));
    const std::string path = resolve(name);
    if (!path.empty()) backend_->preloadEffect(path);
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan,
                                 float gain) {
    // The gain itself is not clamped: gain 1.5, effects volume 2.0 and level 0.5 give 0.75.
    return play(name, loop, pitch, pan, gain * unit(effectsVolume_) * unit(levels_.effects), false);
}

unsigned AudioEngine::playVoice(const std::string& name) {
    // Cleared first, so a missing file or one of unknown length leaves no voice to follow.
    voice_.clear();
    std::string path;
    const unsigned id = play(name, false, 1.0f, 0.0f, unit(levels_.voice), true, &path);
    voiceLeft_ = path.empty() ? 0 : lengthOf(path);
    voiceEffect_ = id;
    if (voiceLeft_ > 0) voice_ = name;
    return id;
}

double AudioEngine::lengthOf(const std::string& path) {
    auto it = lengths_.find(path);
    if (it == lengths_.end()) {
        const auto bytes = FileUtils::readFile(path, FileUtils::kMaxAssetBytes);
        // A file of no length read is no voice to follow: the sound still
        // plays where it can, and no words wait for an end that cannot be told.
        const std::optional<double> seconds = bytes ? soundSeconds(*bytes) : std::nullopt;
        // A failure is stored as 0 as well, so such a file is not read again at the next play.
        it = lengths_.emplace(path, seconds.value_or(0)).first;
    }
    return it->second;
}

void AudioEngine::advance(double dt) {
    if (voice_.empty()) return;
    voiceLeft_ -= dt;
    // Id 0 means there is no effect to ask about, so the clock alone ends the voice: 1.5 seconds
    // at steps of 0.5 end on the third call.
    if (voiceLeft_ <= 0 || (voiceEffect_ != 0 && !backend_->isEffectPlaying(voiceEffect_)))
        voice_.clear();
}

unsigned AudioEngine::play(const std::string& name, bool loop, float pitch, float pan, float volume,
                           bool voice, std::string* resolved) {
    JsonObject record = JsonObject().add("op", "play").add("file", name);
    if (voice) record.add("voice", true);
    Trace::emit("effect", record.add("volume", volume));
    const std::string path = resolve(name);
    // Set before the early return, so that playVoice sees the empty path too.
    if (resolved) *resolved = path;
    if (path.empty()) return 0;
    return backend_->playEffect(path, loop, pitch, pan, volume);
}

void AudioEngine::stopAllEffects() {
    Trace::emit("effect", JsonObject().add("op", "stopAll"));
    voice_.clear();
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    Trace::emit("effect", JsonObject().add("op", "volume").add("value", volume));
    // Needs no applyOutput: the value enters the gain when an effect starts, so those already
    // playing keep theirs.
    effectsVolume_ = volume;
}

void AudioEngine::pauseAll() {
    backend_->pauseAll();
}

void AudioEngine::resumeAll() {
    backend_->resumeAll();
}

void AudioEngine::setMuted(bool muted) {
    muted_ = muted;
    applyOutput();
}

void AudioEngine::setLevels(const AudioLevels& levels) {
    levels_ = levels;
    applyOutput();
}

void AudioEngine::setHidden(bool hidden) {
    // A repeated call must not pause or resume the backend a second time.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        backend_->pauseAll();
        applyOutput();
        log("Sound paused while the window is hidden");
    } else {
        // The volumes come back before playback does, so nothing resumes at volume 0 unless the
        // engine is muted.
        applyOutput();
        backend_->resumeAll();
        log("Sound resumed");
    }
}

}  // namespace engine
