// TTF labels: sizes, a wrapped paragraph in a box, alignments and colours, and
// a counter whose text changes every second.
#include <memory>
#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "examples/ExampleApp.h"

namespace {

class Labels : public engine::Layer {
public:
    // The layer gets all its children in init before the scene is made around it, so the scene
    // starts out complete. run() takes this function by pointer and decides itself when to call
    // it.
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<Labels>();
        layer->init();
        return engine::Scene::createWith(layer);
    }

    void init() {
        using namespace engine;
        const Size s = Director::getInstance()->getVisibleSize();
        auto bg = add(Sprite::create("mainMenu/bg_1.png"));
        bg->setPosition(s.width / 2, s.height / 2);

        // The last argument is the z-order: 2 puts the text above the background, which is added
        // without one.
        auto title = add(Label::createWithTTF("Happy haunting!", "fonts/VogueBold.ttf", 72), 2);
        title->setPosition(s.width / 2, s.height * 0.8f);
        title->setColor({255, 170, 40});

        auto box = add(
            Label::createWithTTF(
                "A long line of text wraps inside its box and stays centred in it.",
                "fonts/MYRIADPRO-BOLD.ttf", 36, {500, 200}, TextHAlign::Center, TextVAlign::Center),
            2);
        box->setPosition(s.width / 2, s.height / 2);

        counter_ = add(Label::createWithTTF("3", "fonts/VogueBold.ttf", 96), 2);
        counter_->setName("counter");
        counter_->setPosition(s.width / 2, s.height * 0.15f);
        // The increment comes before the conversion, so the first tick writes "1" and the second
        // "2". The callback reaches the label through counter_, so that pointer must be set before
        // the first tick.
        schedule([this](float) { counter_->setString(std::to_string(++count_)); }, 1.0f, "count");
    }

private:
    engine::Label* counter_ = nullptr;
    int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &Labels::createScene);
}
