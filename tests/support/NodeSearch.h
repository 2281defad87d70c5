// A node of the running scene found by name as the runner's @NAME finds it:
// the first visible one in drawing order, a hidden node hiding everything
// under it.
//
//     engine::Node* play = testsupport::visibleNode(director.getRunningScene(), "play");
#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace testsupport {

// nullptr when there is no such node (or no root).
inline engine::Node* visibleNode(engine::Node* root, const std::string& name) {
    engine::Node* found = nullptr;
    std::function<void(engine::Node*)> search = [&](engine::Node* n) {
        if (found || !n->isVisible()) return;
        if (n->getName() == name) {
            found = n;
            return;
        }
        for (const auto& c : n->getChildren()) search(c.get());
    };
    if (root) search(root);
    return found;
}

}  // namespace testsupport
