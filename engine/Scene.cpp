/*
 * Gives scenes and layers a lower-left anchor and the director's visible size, which is skipped
 * when no director exists.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
    markSceneRoot(this);
    setAnchorPoint({0, 0});
    if (Director* d = Director::getInstance()) setContentSize(d->getVisibleSize());
}

Ptr<Scene> Scene::createWith(Ptr<Node> layer) {
    auto scene = create();
    if (layer) scene->addChild(std::move(layer));
    return scene;
}

std::string Scene::screenClassName() const {
    // Only the front child counts: a node placed before the screen layer would name the scene
    // instead.
    const auto& children = getChildren();
    return children.empty() ? className() : children.front()->className();
}

Layer::Layer() {
    setAnchorPoint({0, 0});
    if (Director* d = Director::getInstance()) setContentSize(d->getVisibleSize());
}

}  // namespace engine
