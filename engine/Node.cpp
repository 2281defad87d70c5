/*
 * Keeps the scene tree and what hangs on its nodes: transforms, draw order, actions, timers and a
 * description for dumps. A parent owns its children through shared pointers and a child points
 * back with a bare parent_, so the list and that pointer change together. Children are sorted
 * lazily, when getChildren() or visit() needs their order. Starting an action or timer puts it in
 * the node's own list and registers the node with the director, and the step functions walk
 * snapshots so that callbacks may change those lists.
 */
#include "engine/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/EventDispatcher.h"
#include "engine/Json.h"
#include "engine/TimeTolerance.h"

namespace engine {
namespace {

std::atomic<long> g_liveNodes{0};
std::atomic<long> g_liveScenes{0};

}  // namespace

Node::Node() {
    ++g_liveNodes;
}

// A child outlives its parent when someone else holds a Ptr to it, so its back pointer is cleared
// here.
Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr;
    if (sceneRoot_) --g_liveScenes;
    --g_liveNodes;
}

void Node::markSceneRoot(Scene* self) {
    if (!sceneRoot_) ++g_liveScenes;
    sceneRoot_ = self;
}

long Node::liveCount() {
    return g_liveNodes;
}
long Node::liveSceneCount() {
    return g_liveScenes;
}

Ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

// Acts on a point from the last factor to the first: shift by the anchor, scale, rotate, move to
// the position. With size 100 by 40, anchor (0.5, 0.5), scale 2, no rotation and position (200,
// 100), the local origin goes to (-50, -20), then (-100, -40), then (100, 60).
Affine Node::nodeToParentTransform() const {
    Affine t = Affine::translation(position_.x, position_.y);
    if (rotation_ != 0) t = t * Affine::rotationClockwise(rotation_);
    if (scaleX_ != 1 || scaleY_ != 1) t = t * Affine::scaling(scaleX_, scaleY_);
    return t *
           Affine::translation(-anchor_.x * contentSize_.width, -anchor_.y * contentSize_.height);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

// --- tree ------------------------------------------------------------------

Node* Node::addChild(Ptr<Node> child) {
    // Read before the call: as an argument beside the move, it could be evaluated after the child
    // had been moved from.
    const int z = child ? child->zOrder_ : 0;
    return addChild(std::move(child), z);
}

Node* Node::addChild(Ptr<Node> child, int zOrder) {
    const int tag = child ? child->tag_ : -1;
    return addChild(std::move(child), zOrder, tag);
}

Node* Node::addChild(Ptr<Node> child, int zOrder, int tag) {
    assert(child && "addChild: no child given");
    assert(!child->parent_ && "addChild: the child already has a parent");
    assert(child.get() != this && "addChild: a node cannot be its own child");
    Node* raw = child.get();
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    raw->tag_ = tag;
    // Rises with each add, so siblings of equal z stay in the order they were added, and a child
    // removed and added again comes last among them.
    raw->arrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    childrenDirty_ = true;
    return raw;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Ptr<Node>& a, const Ptr<Node>& b) {
                         if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
                         return a->arrival_ < b->arrival_;
                     });
    childrenDirty_ = false;
}

const std::vector<Ptr<Node>>& Node::getChildren() const {
    sortChildren();
    return children_;
}

// Only marks the parent's list for the next sort. The arrival number stays, so among its new
// equals the node is placed by when it was added.
void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::removeFromParent(bool cleanupToo) {
    if (parent_) parent_->removeChild(this, cleanupToo);
}

// With cleanupToo false the child keeps its actions, timers and listeners, so it can move to
// another parent. A node that is not a child here is ignored.
void Node::removeChild(Node* child, bool cleanupToo) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr<Node> keep = *it;  // alive until this function returns
    if (cleanupToo) keep->cleanup();
    keep->parent_ = nullptr;
    children_.erase(it);
}

void Node::removeAllChildren(bool cleanupToo) {
    // The list is emptied first, so code run by a cleanup sees no children here, though each child
    // still has its parent_ until its own cleanup is done.
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) {
        if (cleanupToo) c->cleanup();
        c->parent_ = nullptr;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) return this;
    for (const auto& c : getChildren())
        if (Node* n = c->findByName(name)) return n;
    return nullptr;
}

Scene* Node::getScene() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    // Only the root's pointer counts: a subtree whose root was never marked as a scene gives
    // nullptr.
    return n->sceneRoot_;
}

// --- actions ---------------------------------------------------------------

Action* Node::runAction(Ptr<Action> action) {
    assert(action && "runAction: no action given");
    assert(!weak_from_this().expired() &&
           "runAction: nodes must be made with their create() factory");
    Action* raw = action.get();
    actions_.push_back(std::move(action));
    raw->start(this);
    if (Director* d = Director::getInstance()) d->actionManager().add(this);
    return raw;
}

void Node::stopAllActions() {
    // Moved out first, so that a stop() that reaches back into this node finds an empty list and
    // not the one being walked.
    auto old = std::move(actions_);
    actions_.clear();
    for (auto& a : old) a->stop();
}

void Node::stopAction(Action* action) {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [action](const auto& a) { return a.get() == action; });
    if (it == actions_.end()) return;
    Ptr<Action> keep = *it;
    actions_.erase(it);
    keep->stop();
}

void Node::stopActionByTag(int tag) {
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

// A finished action stays in the list until stepActions() sweeps it, so it is passed over here.
Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_)
        if (a->tag() == tag && !a->isDone()) return a.get();
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    return static_cast<int>(std::count_if(actions_.begin(), actions_.end(),
                                          [](const auto& a) { return !a->isDone(); }));
}

void Node::stepActions(double dt) {
    // The copy lets a step start or stop actions on this node; one started now gets its first step
    // on the next call.
    const auto snapshot = actions_;
    for (const auto& a : snapshot) {
        if (a->isDone()) continue;
        a->step(dt);
    }
    std::erase_if(actions_, [](const Ptr<Action>& a) { return a->isDone(); });
}

// --- scheduler -------------------------------------------------------------

void Node::scheduleOnce(Callback fn, float delay, const std::string& key) {
    unschedule(key);
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = delay;
    t->once = true;
    timers_.push_back(std::move(t));
    if (Director* d = Director::getInstance()) d->scheduler().add(this);
}

void Node::schedule(Callback fn, float interval, const std::string& key) {
    unschedule(key);
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    timers_.push_back(std::move(t));
    if (Director* d = Director::getInstance()) d->scheduler().add(this);
}

void Node::unschedule(const std::string& key) {
    // The flag is needed besides the erase: stepTimers() may be walking a snapshot that still
    // holds the timer, and skips it by the flag.
    for (auto& t : timers_)
        if (t->key == key) t->cancelled = true;
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

void Node::unscheduleAllCallbacks() {
    for (auto& t : timers_) t->cancelled = true;
    timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->key == key && !t->cancelled; });
}

void Node::stepTimers(double dt) {
    const auto snapshot = timers_;
    for (const auto& t : snapshot) {
        if (t->cancelled) continue;
        t->elapsed += dt;
        if (t->once) {
            if (t->elapsed + kTimeTolerance < t->interval) continue;
            // Ended before the call, so fn finds the key free and may schedule it again without
            // the new timer being swept away below.
            t->cancelled = true;
            t->fn(static_cast<float>(t->elapsed));
        } else if (t->interval <= 0) {
            t->fn(static_cast<float>(dt));
        } else if (t->elapsed + kTimeTolerance >= t->interval) {
            // Fires at most once a step and carries the rest over: with interval 0.5 and elapsed
            // 0.7, fn gets 0.7 and 0.2 remains. The max keeps a timer that fired slightly early,
            // within the tolerance, from going below zero.
            const double fired = t->elapsed;
            t->elapsed = std::max(0.0, t->elapsed - t->interval);
            t->fn(static_cast<float>(fired));
        }
    }
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

void Node::pause() {
    paused_ = true;
}

void Node::resume() {
    paused_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director* d = Director::getInstance()) d->eventDispatcher().removeListenersFor(this);
    // The copy keeps the children alive and the walk valid while their cleanups run. They stay in
    // the tree; only what was running on them ends.
    const auto children = children_;
    for (const auto& c : children) c->cleanup();
}

// --- introspection -----------------------------------------------------------

std::string Node::className() const {
    // Asked every frame (the running screen's class for the play-time clock, the dump, the
    // trace): each class is demangled once.
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(*this));
    std::lock_guard<std::mutex> lock(guard);
    auto [it, added] = names.try_emplace(type);
    if (added) {
        const char* mangled = type.name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        // If demangling fails the raw name is kept. Otherwise the part after the last "::" is
        // stored, so engine::Label becomes Label.
        std::string name = status == 0 && demangled ? demangled : mangled;
        std::free(demangled);
        const auto colons = name.rfind("::");
        it->second = colons == std::string::npos ? name : name.substr(colons + 2);
    }
    return it->second;
}

void Node::describe(JsonObject& out) const {
    out.add("class", className());
    if (name_.empty())
        out.addNull("name");
    else
        out.add("name", name_);
    describeContent(out);
    out.add("x", position_.x).add("y", position_.y).add("z", zOrder_);
    out.add("visible", visible_).add("opacity", opacity_);
    out.addFloats("scale", {scaleX_, scaleY_});
    out.add("rotation", rotation_);
    const Rect b = getWorldBoundingBox();
    out.addFloats("bbox", {b.origin.x, b.origin.y, b.size.width, b.size.height});
    if (tag_ != -1) out.add("tag", tag_);
}

// --- drawing -------------------------------------------------------------------

void Node::visit(DrawContext& ctx, const Affine& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    const Affine world = parentToWorld * nodeToParentTransform();
    // Opacity multiplies down the tree: 51 under a parent at 0.5 gives 0.5 * 51 / 255 = 0.1.
    const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    sortChildren();
    const std::optional<Rect> clip = clipRectInWorld();
    // Pushed before the children of negative z and popped after the rest, so the clip bounds the
    // whole subtree and not just this node's own picture.
    if (clip) ctx.pushClip(*clip);
    visitChildren(ctx, world, opacity, false);
    draw(ctx, world, opacity);
    visitChildren(ctx, world, opacity, true);
    if (clip) ctx.popClip();
}

// Follows the nesting of clips in visit(): the point must lie in the clip of this node and of each
// ancestor that has one.
bool Node::isInsideClip(Vec2 world) const {
    for (const Node* n = this; n; n = n->parent_)
        if (const std::optional<Rect> clip = n->clipRectInWorld();
            clip && !clip->containsPoint(world))
            return false;
    return true;
}

void Node::visitChildren(DrawContext& ctx, const Affine& world, float opacity, bool afterSelf) {
    for (const auto& c : children_) {
        const bool behind = c->zOrder_ < 0;
        // With afterSelf false this draws the children of negative z, with true the others, so z 0
        // lies in front of the parent. The loop walks the live list: drawing must not add or
        // remove siblings.
        if (behind == !afterSelf) c->visit(ctx, world, opacity);
    }
}

}  // namespace engine
