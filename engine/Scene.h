// The root of a scene graph; exactly one runs at a time. Game screens are
// layers: a scene holds one screen layer, whose class names the scene in the
// dump and the trace.
//
//     auto scene = Scene::create();
//     scene->addChild(MyScene::create());
//     Director::getInstance()->runWithScene(scene);
//     Director::getInstance()->replaceScene(Scene::createFor<MyScreen>(), 0.5f);
#pragma once

#include <memory>

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static Ptr<Scene> create() { return std::make_shared<Scene>(); }
    // Builds a scene around one layer.
    static Ptr<Scene> createWith(Ptr<Node> layer);
    // A scene around a new L set up by its init(); nullptr when that fails
    // (the usual body of a screen's createScene).
    template <class L>
    static Ptr<Scene> createFor() {
        auto layer = std::make_shared<L>();
        if (!layer->init()) return nullptr;
        return createWith(layer);
    }

    // The class name of the first child (the screen layer), or "Scene".
    std::string screenClassName() const;
};

// A full-screen container anchored at its lower-left corner; screens derive from it.
class Layer : public Node {
public:
    Layer();
    static Ptr<Layer> create() { return std::make_shared<Layer>(); }
};

}  // namespace engine
