/*
 * Forwards audio requests to the page's Module.gbAudio and keeps no sound state of its own.
 * Commands without a result share one entry point that takes an operation name; starting an effect
 * and asking whether it still plays have their own, because they return a value.
 */
#include "platform/web/WebAudioBackend.h"

#include <emscripten.h>

namespace platform {
namespace {

// clang-format off
EM_JS(void, gbAudioCall, (const char* op, const char* path, double a, double b, double c, double d), {
    Module.gbAudio.call(UTF8ToString(op), UTF8ToString(path), a, b, c, d);
});
EM_JS(unsigned, gbAudioEffect, (const char* path, int loop, double pitch, double pan, double gain), {
    return Module.gbAudio.playEffect(UTF8ToString(path), loop !== 0, pitch, pan, gain);
});
EM_JS(int, gbAudioEffectPlaying, (unsigned id), {
    return Module.gbAudio.isEffectPlaying(id) ? 1 : 0;
});
// clang-format on

void call(const char* op, const std::string& path = {}, double a = 0) {
    // Only a carries a number, a volume or the loop flag as 1 or 0; an operation without a path
    // sends an empty string.
    gbAudioCall(op, path.c_str(), a, 0, 0, 0);
}

}  // namespace

void WebAudioBackend::preloadBackgroundMusic(const std::string& path) {
    call("preload", path);
}
void WebAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    call("playMusic", path, loop ? 1 : 0);
}
void WebAudioBackend::stopBackgroundMusic() {
    call("stopMusic");
}
void WebAudioBackend::setBackgroundMusicVolume(float volume) {
    call("musicVolume", {}, volume);
}
void WebAudioBackend::pauseAll() {
    call("pause");
}
void WebAudioBackend::resumeAll() {
    call("resume");
}
void WebAudioBackend::preloadEffect(const std::string& path) {
    // The same operation as for music, so the page isn't told which kind of sound the path is.
    call("preload", path);
}
unsigned WebAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    return gbAudioEffect(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}
void WebAudioBackend::stopAllEffects() {
    call("stopEffects");
}
void WebAudioBackend::setEffectsVolume(float volume) {
    call("effectsVolume", {}, volume);
}
bool WebAudioBackend::isEffectPlaying(unsigned id) {
    // Id 0 gives false without asking the page.
    return id != 0 && gbAudioEffectPlaying(id) != 0;
}

}  // namespace platform
