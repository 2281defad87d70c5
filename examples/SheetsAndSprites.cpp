// Sprites from pictures and from sheet frames: a plain picture, the taxi
// driving through its frames, a mirrored and a turned copy.
#include <memory>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "examples/ExampleApp.h"

namespace {

class SheetsAndSprites : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<SheetsAndSprites>();
        layer->init();
        return engine::Scene::createWith(layer);
    }

    // Places everything by fractions of the visible size, which under the exact fit of
    // examples::run is the whole 1080 x 640 design.
    void init() {
        engine::Director* d = engine::Director::getInstance();
        const engine::Size s = d->getVisibleSize();
        engine::SpriteFrameCache& frames = d->frameCache();
        // The cache belongs to the director, not to this scene, so it is emptied before the sheet
        // goes in; the lookups by frame name below need the sheet added first.
        frames.removeAll();
        frames.addSheet("mainMenu/taxi.plist", "mainMenu/taxi.png");

        auto bg = add(engine::Sprite::create("mainMenu/bg_1.png"));
        bg->setPosition(s.width / 2, s.height / 2);

        // The pattern is filled with 1 to 13, giving taxi_1.png to taxi_13.png.
        const engine::Animation drive{frames.sequence("taxi_%d.png", 1, 13), 0.06, 1};
        auto taxi = add(engine::Sprite::createWithFrameName("taxi_1.png"), 2);
        taxi->setPosition(s.width / 2, s.height / 2);
        taxi->runAction(engine::RepeatForever::create(engine::Animate::create(drive)));

        auto mirrored = add(engine::Sprite::createWithFrameName("taxi_1.png"), 2);
        mirrored->setPosition(s.width / 5, s.height / 4);
        // The negative x factor flips the taxi left to right, and 0.5 halves it on both axes.
        mirrored->setScale(-0.5f, 0.5f);

        auto turned = add(engine::Sprite::createWithFrameName("taxi_5.png"), 2);
        turned->setPosition(s.width * 0.8f, s.height / 4);
        turned->setScale(0.5f);
        // A full 360 degree turn ends at the angle it began, so the repeat shows no jump.
        turned->runAction(engine::RepeatForever::create(engine::RotateBy::create(4, 360)));
    }
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &SheetsAndSprites::createScene);
}
