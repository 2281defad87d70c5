// The scene-graph node: a transform (position, anchor, content size, scale,
// rotation), visibility, opacity, z-order and children, plus the actions and
// scheduled call-backs that run on it.
//
// Ownership: a node is owned by its parent (children are std::shared_ptr);
// scene code keeps plain pointers to the nodes it added. Removing a node with
// clean-up stops its actions, its call-backs and its event listeners. While an
// action or call-back of a node runs, the engine holds a reference, so the
// call-back may remove its own node or replace the scene.
//
//     auto dot = Sprite::create("common/star.png");
//     dot->setPosition({100, 200});
//     Node* added = layer->addChild(dot, 5);
//     added->runAction(Sequence::create({DelayTime::create(1), Hide::create()}));
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Affine.h"
#include "engine/Geometry.h"
#include "engine/Ptr.h"

namespace engine {

class Action;
class Scene;
class DrawContext;
class JsonObject;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static Ptr<Node> create();
    // Nodes alive in the process, and scenes among them: what leak checks
    // (the soak, the tests) compare with what the running scene holds.
    static long liveCount();
    static long liveSceneCount();

    // --- transform -------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) is the lower-left corner of the content, (0.5, 0.5) its centre.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    // Negative scale mirrors.
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(Vec2 world) const {
        return nodeToWorldTransform().inverse().apply(world);
    }
    // The box around the transformed content rectangle, in the parent's coordinates.
    Rect getBoundingBox() const;
    // The same box in world (design) coordinates.
    Rect getWorldBoundingBox() const;

    // --- appearance ------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    // 0..255; a node's opacity also fades its children.
    void setOpacity(int o);
    int getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- tree ------------------------------------------------------------
    // Adds child (which must have no parent) and returns it. Ties in z-order
    // are drawn in the order of adding.
    Node* addChild(Ptr<Node> child);
    Node* addChild(Ptr<Node> child, int zOrder);
    Node* addChild(Ptr<Node> child, int zOrder, int tag);
    template <class T>
    T* add(Ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        addChild(std::move(child), zOrder);
        return raw;
    }
    // Removes this node from its parent; with clean-up its actions, call-backs
    // and listeners (and its children's) go too.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    const std::vector<Ptr<Node>>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree.
    Node* findByName(const std::string& name);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& getName() const { return name_; }
    // The scene at the root of this node's tree, or nullptr.
    Scene* getScene();

    // --- keys and switch ---------------------------------------------------
    // Whether the highlight ring (KeyPlay) may stop on this node. Unset, only
    // enabled buttons are targets; a game marks its pieces, places and
    // characters with true, and a button that only frames others (a panel,
    // a dimmed backdrop) with false.
    void setKeyTarget(bool on) { keyTarget_ = on ? 1 : -1; }
    std::optional<bool> keyTarget() const {
        return keyTarget_ == 0 ? std::nullopt : std::optional<bool>(keyTarget_ > 0);
    }
    Ptr<Node> self() { return shared_from_this(); }

    // --- actions ---------------------------------------------------------
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- scheduler -------------------------------------------------------
    using Callback = std::function<void(float dt)>;
    // Calls fn once after delay seconds. A key schedules only once: the same
    // key again replaces the pending call.
    void scheduleOnce(Callback fn, float delay, const std::string& key);
    // Calls fn every interval seconds (0: every frame) until unscheduled.
    void schedule(Callback fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses and resumes this node's actions and call-backs (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Stops everything that runs on this node and its subtree and removes
    // their listeners. Called on removal and when a scene is released.
    void cleanup();

    // --- introspection -----------------------------------------------------
    // The class name as the dump and the trace show it ("Sprite", "Game04Scene").
    std::string className() const;
    // This node's fields in the scene-graph dump (without its children).
    void describe(JsonObject& out) const;

    // --- clipping ----------------------------------------------------------
    // A node that clips (a scrolling list) returns the world rectangle that
    // it and its subtree are drawn in; a touch outside it misses the buttons
    // of that subtree.
    virtual std::optional<Rect> clipRectInWorld() const { return std::nullopt; }
    // False when this node or an ancestor clips and leaves the world point out.
    bool isInsideClip(Vec2 world) const;

    // --- drawing -----------------------------------------------------------
    void visit(DrawContext& ctx, const Affine& parentToWorld, float parentOpacity);

protected:
    // Draws this node's own content (sprites, labels); world is node-to-world.
    virtual void draw(DrawContext& ctx, const Affine& world, float opacity) {}
    // Adds the fields of a kind of node to its dump entry ("texture", "text", ...).
    virtual void describeContent(JsonObject& out) const {}
    // Draws the children; a clipping node wraps this.
    virtual void visitChildren(DrawContext& ctx, const Affine& world, float opacity,
                               bool afterSelf);

    // The scene's constructor marks its node as a scene root (and counts it).
    void markSceneRoot(Scene* self);

private:
    Scene* sceneRoot_ = nullptr;  // this node as its scene, when it is one

    friend class ActionManager;
    friend class Scheduler;

    struct Timer {
        std::string key;
        Callback fn;
        double interval = 0;
        double elapsed = 0;
        bool once = false;
        bool cancelled = false;
    };

    void sortChildren() const;
    void stepActions(double dt);
    void stepTimers(double dt);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = -1;
    std::string name_;
    signed char keyTarget_ = 0;  // 0 unset, 1 a key target, -1 never one

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    mutable bool childrenDirty_ = false;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;

    std::vector<Ptr<Action>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    bool paused_ = false;
    bool inActionManager_ = false;
    bool inScheduler_ = false;
};

}  // namespace engine
