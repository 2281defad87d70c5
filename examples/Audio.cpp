// Music and effects: a music loop, an effect every second, the effects volume
// raised for a voice. Headless runs are silent and show the calls in the trace.
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "examples/ExampleApp.h"

namespace {

class Audio : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<Audio>();
        layer->init();
        return engine::Scene::createWith(layer);
    }

    void init() {
        engine::AudioEngine& audio = engine::Director::getInstance()->audio();
        audio.stopBackgroundMusic();
        audio.preloadBackgroundMusic("audio/bg_1.mp3");
        audio.playBackgroundMusic("audio/bg_1.mp3", true);
        audio.setBackgroundMusicVolume(0.5f);
        schedule([&audio](float) { audio.playEffect("audio/button.mp3"); }, 1.0f, "tick");
        scheduleOnce(
            [&audio](float) {
                audio.setEffectsVolume(2.0f);
                audio.playEffect("audio/qn_4_1.mp3");
            },
            2.5f, "voice");
    }
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &Audio::createScene);
}
