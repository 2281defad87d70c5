// A template to copy for a new screen: a background, one button, a touch
// listener, the back key, and leaving through a fade. A scene file reads top
// to bottom: data, factory and set-up (in the order the scene is built),
// handlers, leaving.
#include <memory>

#include "engine/Action.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "examples/ExampleApp.h"

namespace {

// --- data -------------------------------------------------------------------
constexpr const char* kBackground = "mainMenu/bg_1.png";
constexpr const char* kButton = "common/bn_back.png";
constexpr const char* kButtonSound = "audio/button.mp3";

class TemplateScene : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<TemplateScene>();
        if (!layer->init()) return nullptr;
        return engine::Scene::createWith(layer);
    }

    // --- set-up, in the order the scene is built --------------------------------
    bool init() {
        engine::Director* d = engine::Director::getInstance();
        size_ = d->getVisibleSize();
        buildBackground();
        buildButton();
        buildListeners();
        return true;
    }

private:
    void buildBackground() {
        auto bg = engine::Sprite::create(kBackground);
        bg->setPosition(size_.width / 2, size_.height / 2);
        add(bg, 1);
    }

    void buildButton() {
        auto button = engine::MenuItemImage::create(kButton, kButton,
                                                    [this](engine::Node*) { bn_back_tapped(); });
        button->setName("back");
        const engine::Rect box = button->getBoundingBox();
        button->setPosition(box.size.width / 1.5f, size_.height - box.size.height / 1.5f);
        add(engine::Menu::create({button}), 10);
    }

    void buildListeners() {
        auto touch = engine::TouchListener::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [](engine::Touch* t) {
            engine::log("touch at %.0f, %.0f", t->getLocation().x, t->getLocation().y);
            return true;
        };
        auto keys = engine::KeyboardListener::create();
        keys->onKeyPressed = [this](int code) {
            if (code == engine::KeyCode::kBack) bn_back_tapped();
        };
        engine::EventDispatcher& events = engine::Director::getInstance()->eventDispatcher();
        events.addListener(touch, this);
        events.addListener(keys, this);
    }

    // --- handlers ------------------------------------------------------------------
    void bn_back_tapped() {
        engine::Director* d = engine::Director::getInstance();
        d->eventDispatcher().pauseListenersFor(this);
        // --- leaving: always through the director's fade ---
        d->replaceScene(createScene(), 1.0f);
        d->audio().playEffect(kButtonSound);
    }

    engine::Size size_;
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &TemplateScene::createScene);
}
