// The persistent store: counts the launches in "launches" and shows the
// number. Run it twice with the same --store to see it grow.
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "examples/ExampleApp.h"

namespace {

class StoreCounter : public engine::Layer {
public:
    static engine::Ptr<engine::Scene> createScene() {
        auto layer = std::make_shared<StoreCounter>();
        layer->init();
        return engine::Scene::createWith(layer);
    }

    void init() {
        engine::Director* d = engine::Director::getInstance();
        engine::Store& store = d->store();
        const int launches = store.getInteger("launches") + 1;
        store.setInteger("launches", launches);
        store.flush();
        engine::log("launch number %d", launches);
        const engine::Size s = d->getVisibleSize();
        auto label = add(engine::Label::createWithTTF("Launch " + std::to_string(launches),
                                                      "fonts/VogueBold.ttf", 80));
        label->setName("launches");
        label->setPosition(s.width / 2, s.height / 2);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return examples::run(argc, argv, &StoreCounter::createScene);
}
