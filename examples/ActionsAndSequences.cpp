// Actions and sequences: a ghost glides, hops, turns and fades; the log shows
// that a chain of delays and call-backs keeps exact time.
#include <memory>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "examples/ExampleApp.h"

namespace {

class ActionsAndSequences : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<ActionsAndSequences>();
        layer->init();
        return engine::Scene::createWith(layer);
    }

    void init() {
        using namespace engine;
        Director* d = Director::getInstance();
        const Size s = d->getVisibleSize();
        auto bg = add(Sprite::create("mainMenu/bg_1.png"));
        bg->setPosition(s.width / 2, s.height / 2);

        auto star = add(Sprite::create("common/cloud_0.png"), 2);
        star->setPosition(s.width / 4, s.height / 2);
        star->setScale(0.4f);
        // Each round takes 5 s and ends where it began, so the repeats do not drift: at a visible
        // width of 1080 the star goes from x 270 to 810 and back to 270. The jump has no
        // displacement, and the turn by 180 is undone by the turn to 0.
        star->runAction(RepeatForever::create(Sequence::create({
            MoveBy::create(1.0, {s.width / 2, 0}),
            JumpBy::create(1.0, {0, 0}, 80, 2),
            RotateBy::create(0.5, 180),
            FadeOut::create(0.5),
            FadeIn::create(0.5),
            MoveBy::create(1.0, {-s.width / 2, 0}),
            RotateTo::create(0.5, 0),
        })));

        // This chain runs once on the layer itself, apart from the star's loop. The delays add up,
        // so A is due 1 s and B 3.5 s after the start, and the two logged times should lie 2.5 s
        // apart.
        runAction(Sequence::create({
            DelayTime::create(1.0),
            CallFunc::create([d] { log("A at %.3f s", d->totalTime()); }),
            DelayTime::create(2.5),
            CallFunc::create([d] { log("B at %.3f s", d->totalTime()); }),
        }));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &ActionsAndSequences::createScene);
}
