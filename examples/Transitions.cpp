// Fade transitions: two scenes hand over to each other every two seconds,
// through black and through a colour. Input is off while a fade runs.
#include <memory>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "examples/ExampleApp.h"

namespace {

class Transitions : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene(int which) {
        auto layer = std::make_shared<Transitions>();
        layer->init(which);
        return engine::Scene::createWith(layer);
    }

    void init(int which) {
        using namespace engine;
        const Size s = Director::getInstance()->getVisibleSize();
        auto bg = add(Sprite::create(which == 1 ? "mainMenu/bg_1.png" : "mainMenu/bg_splash.png"));
        bg->setPosition(s.width / 2, s.height / 2);
        scheduleOnce(
            [which](float) {
                const Color3B colour = which == 1 ? Color3B::black() : Color3B{153, 102, 255};
                Director::getInstance()->replaceScene(createScene(3 - which), 1.0f, colour);
            },
            2.0f, "next");
    }
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, [] { return Transitions::createScene(1); });
}
