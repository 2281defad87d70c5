// The owning pointer of nodes and of what scenes share (frames, textures):
// shared, so an action or a call-back can keep its node alive while it runs.
// Declared apart from Node so that a header can name Ptr<Scene> without
// reading the whole node interface.
//
//     Ptr<Scene> scene = Scene::createWith(layer);
//     director->runWithScene(std::move(scene));
#pragma once

#include <memory>

namespace engine {

template <class T>
using Ptr = std::shared_ptr<T>;

}  // namespace engine
