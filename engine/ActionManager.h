// Steps the actions of every node of the ticking scene once a frame, in the
// order the nodes first got an action. The actions themselves belong to their
// nodes; the manager only keeps weak references to nodes that have some.
//
//     manager.add(node);               // done by Node::runAction
//     manager.update(dt, runningScene);
#pragma once

#include <memory>
#include <vector>

namespace engine {

class Node;
class Scene;

class ActionManager {
public:
    void add(Node* node);
    // Steps the actions of unpaused nodes whose tree is `scene`.
    void update(double dt, Scene* scene);
    // Seconds until an action of an unpaused node of `scene` may change
    // something (0 while one moves; see Action::quietFor); infinity when none runs.
    double nextChangeIn(Scene* scene) const;
    void clear() { nodes_.clear(); }

private:
    std::vector<std::weak_ptr<Node>> nodes_;
};

// The same for scheduled call-backs, stepped before the actions each frame.
class Scheduler {
public:
    void add(Node* node);
    void update(double dt, Scene* scene);
    // Seconds until the earliest call-back of an unpaused node of `scene` is
    // due (0 for one called every frame); infinity when none is pending.
    double nextDueIn(Scene* scene) const;
    void clear() { nodes_.clear(); }

private:
    std::vector<std::weak_ptr<Node>> nodes_;
};

}  // namespace engine
