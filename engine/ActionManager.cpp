/*
 * Steps each registered node's actions and timers, and works out how long the host may wait until
 * one of them next matters. ActionManager and Scheduler share stepNodes and differ in the lists
 * they read and the flag on the node that marks it as registered. That flag keeps a node in the
 * list once, and is cleared as the node is dropped, so a later add registers it again.
 */
#include "engine/ActionManager.h"

#include <algorithm>
#include <limits>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {
namespace {

// Walks a snapshot, so that nodes may gain or lose actions (or be removed)
// while others step; drops nodes that are gone or have nothing left to run.
template <class Step, class Empty>
void stepNodes(std::vector<std::weak_ptr<Node>>& nodes, Scene* scene, Step step, Empty isEmpty) {
    // A step may call add, and growing the vector would invalidate a loop running over it. A node
    // added meanwhile is first stepped in the next update.
    const auto snapshot = nodes;
    for (const auto& weak : snapshot) {
        // The locked pointer keeps the node alive through its own step, even if that step removes
        // it from its parent.
        Ptr<Node> node = weak.lock();
        if (!node || node->isPaused() || node->getScene() != scene) continue;
        step(*node);
    }
    // Paused nodes and those of other scenes were skipped above but stay listed while they have
    // something to run.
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

double ActionManager::nextChangeIn(Scene* scene) const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& weak : nodes_) {
        Ptr<Node> node = weak.lock();
        if (!node || node->isPaused() || node->getScene() != scene) continue;
        for (const auto& a : node->actions_) {
            if (a->isDone()) continue;
            // The shortest wait wins: delays with 0.8 s and 0.3 s left give 0.3.
            next = std::min(next, a->quietFor());
            if (next <= 0) return 0;  // something moves: no later action can say sooner
        }
    }
    return next;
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

double Scheduler::nextDueIn(Scene* scene) const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& weak : nodes_) {
        Ptr<Node> node = weak.lock();
        if (!node || node->isPaused() || node->getScene() != scene) continue;
        for (const auto& t : node->timers_) {
            if (t->cancelled) continue;
            // A repeating timer with interval 0 is due every frame, hence 0. Otherwise the rest of
            // the interval counts: interval 2 with 0.5 elapsed gives 1.5, and an overdue timer is
            // raised to 0 below.
            const double left = t->once || t->interval > 0 ? t->interval - t->elapsed : 0;
            due = std::min(due, std::max(0.0, left));
        }
    }
    return due;
}

}  // namespace engine
