#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {
namespace {

// Walks a snapshot, so that nodes may gain or lose actions (or be removed)
// while others step; drops nodes that are gone or have nothing left to run.
template <class Step, class Empty>
void stepNodes(std::vector<std::weak_ptr<Node>>& nodes, Scene* scene, Step step, Empty isEmpty) {
    const auto snapshot = nodes;
    for (const auto& weak : snapshot) {
        Ptr<Node> node = weak.lock();
        if (!node || node->isPaused() || node->getScene() != scene) continue;
        step(*node);
    }
    std::erase_if(nodes, [&](const std::weak_ptr<Node>& weak) {
        Ptr<Node> node = weak.lock();
        return !node || isEmpty(*node);
    });
}

}  // namespace

void ActionManager::add(Node* node) {
    if (node->inActionManager_) return;
    node->inActionManager_ = true;
    nodes_.push_back(node->weak_from_this());
}

void ActionManager::update(double dt, Scene* scene) {
    stepNodes(
        nodes_, scene, [dt](Node& n) { n.stepActions(dt); },
        [](Node& n) {
            if (!n.actions_.empty()) return false;
            n.inActionManager_ = false;
            return true;
        });
}

void Scheduler::add(Node* node) {
    if (node->inScheduler_) return;
    node->inScheduler_ = true;
    nodes_.push_back(node->weak_from_this());
}

void Scheduler::update(double dt, Scene* scene) {
    stepNodes(
        nodes_, scene, [dt](Node& n) { n.stepTimers(dt); },
        [](Node& n) {
            if (!n.timers_.empty()) return false;
            n.inScheduler_ = false;
            return true;
        });
}

}  // namespace engine
