// Touches and menus: a menu button over a layer that listens to every touch.
// The button claims touches that begin on it; the layer gets the others.
#include <memory>

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "examples/ExampleApp.h"

namespace {

// The menu item and the info button sit at z-order 10 above the background, while the touch
// listener hangs on the layer itself.
class TouchesAndMenus : public engine::Layer {
public:
    // The layer is already held by a shared pointer when init() runs, and the scene is made around
    // the finished layer.
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<TouchesAndMenus>();
        layer->init();
        return engine::Scene::createWith(layer);
    }

    void init() {
        using namespace engine;
        Director* d = Director::getInstance();
        const Size s = d->getVisibleSize();
        auto bg = add(Sprite::create("mainMenu/bg_1.png"));
        bg->setPosition(s.width / 2, s.height / 2);

        auto play = MenuItemImage::create("mainMenu/bn_play.png", "mainMenu/bn_play.png",
                                          [](Node*) { log("play released over the button"); });
        play->setName("play");
        play->setPosition(s.width / 2, s.height / 2);
        add(Menu::create({play}), 10);

        auto info = Button::create("mainMenu/bn_info.png");
        info->setName("info");
        // Half the button's size in from the left and top edges: a 100 x 80 button on a 1920 x
        // 1080 screen gets (50, 1040).
        info->setPosition(info->getContentSize().width / 2,
                          s.height - info->getContentSize().height / 2);
        // The callback receives other touch events too; testing for Began makes the button react
        // once, on press, where the menu item reports a release.
        info->addTouchEventListener([](Button*, Button::TouchEvent e) {
            if (e == Button::TouchEvent::Began) log("info touched (reacts on touch-began)");
        });
        add(info, 10);

        auto touch = TouchListener::create();
        touch->setSwallowTouches(true);
        // There is no hit test here, so a touch that reaches the layer is accepted wherever it
        // lies.
        touch->onTouchBegan = [](Touch* t) {
            log("layer touch at %.0f, %.0f", t->getLocation().x, t->getLocation().y);
            return true;
        };
        touch->onTouchEnded = [](Touch* t) {
            log("layer touch lifted at %.0f, %.0f", t->getLocation().x, t->getLocation().y);
        };
        d->eventDispatcher().addListener(touch, this);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &TouchesAndMenus::createScene);
}
