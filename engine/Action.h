// Actions change a node over time. Every action has an exact duration:
// step() returns the time left over when the action ends inside a frame, and
// sequences hand that time to their next step, so chains of delays do not
// drift and zero-duration steps take effect in the same frame.
//
// An action runs on one node (node->runAction) and belongs to it.
//
//     node->runAction(Sequence::create({MoveBy::create(1, {100, 0}),
//                                       CallFunc::create([] { log("arrived"); })}));
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class Action {
public:
    virtual ~Action() = default;

    // Binds the action to its node and resets it to its beginning.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the unused part of dt (>= 0) when the
    // action ends during this step, or a negative number while it runs on.
    virtual double step(double dt) = 0;
    // Ends the action where it is; a stopped action never steps again.
    virtual void stop() { stopped_ = true; }
    virtual double duration() const = 0;
    // Seconds for which stepping it changes nothing (a delay): a host that
    // draws only what changed may sleep that long. 0 for anything that moves.
    virtual double quietFor() const { return 0; }

    bool isDone() const { return done_ || stopped_; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;

private:
    int tag_ = -1;
};

// Base of actions with a duration: update(t) gets progress t in [0, 1].
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }

protected:
    virtual void update(double t) {}
    double elapsed() const { return elapsed_; }

private:
    double duration_;
    double elapsed_ = 0;
};

class DelayTime : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    static Ptr<DelayTime> create(double seconds) { return std::make_shared<DelayTime>(seconds); }
    double quietFor() const override { return duration() > elapsed() ? duration() - elapsed() : 0; }
};

// Moves by a vector. Other changes of the position made meanwhile (a second
// move, a jump) are kept: the action adds its own displacement to them.
class MoveBy : public IntervalAction {
public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    static Ptr<MoveBy> create(double duration, Vec2 delta) {
        return std::make_shared<MoveBy>(duration, delta);
    }
    void start(Node* target) override;

protected:
    void update(double t) override;
    Vec2 delta_;
    Vec2 start_;
    Vec2 lastSet_;
};

class MoveTo : public MoveBy {
public:
    MoveTo(double duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}
    static Ptr<MoveTo> create(double duration, Vec2 to) {
        return std::make_shared<MoveTo>(duration, to);
    }
    void start(Node* target) override;

private:
    Vec2 to_;
};

// Hops by a vector in `jumps` arcs of the given height.
class JumpBy : public MoveBy {
public:
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : MoveBy(duration, delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    static Ptr<JumpBy> create(double duration, Vec2 delta, float height, int jumps) {
        return std::make_shared<JumpBy>(duration, delta, height, jumps);
    }

protected:
    void update(double t) override;

private:
    float height_;
    int jumps_;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(double duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    static Ptr<RotateBy> create(double duration, float degrees) {
        return std::make_shared<RotateBy>(duration, degrees);
    }
    void start(Node* target) override;

protected:
    void update(double t) override;
    float delta_;
    float start_ = 0;
};

// Turns to an angle the short way round.
class RotateTo : public RotateBy {
public:
    RotateTo(double duration, float degrees) : RotateBy(duration, 0), to_(degrees) {}
    static Ptr<RotateTo> create(double duration, float degrees) {
        return std::make_shared<RotateTo>(duration, degrees);
    }
    void start(Node* target) override;

private:
    float to_;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}
    static Ptr<ScaleTo> create(double duration, float s) {
        return std::make_shared<ScaleTo>(duration, s, s);
    }
    static Ptr<ScaleTo> create(double duration, float sx, float sy) {
        return std::make_shared<ScaleTo>(duration, sx, sy);
    }
    void start(Node* target) override;

protected:
    void update(double t) override;

private:
    float toX_, toY_;
    float fromX_ = 1, fromY_ = 1;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double duration, int opacity) : IntervalAction(duration), to_(opacity) {}
    static Ptr<FadeTo> create(double duration, int opacity) {
        return std::make_shared<FadeTo>(duration, opacity);
    }
    void start(Node* target) override;

protected:
    void update(double t) override;

private:
    int to_;
    int from_ = 255;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    static Ptr<FadeIn> create(double duration) { return std::make_shared<FadeIn>(duration); }
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    static Ptr<FadeOut> create(double duration) { return std::make_shared<FadeOut>(duration); }
};

// --- instant actions: they take no time and hand the whole frame on -------

class InstantAction : public Action {
public:
    double step(double dt) override;
    double duration() const override { return 0; }

protected:
    virtual void execute() = 0;
};

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static Ptr<CallFunc> create(std::function<void()> fn) {
        return std::make_shared<CallFunc>(std::move(fn));
    }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static Ptr<Show> create() { return std::make_shared<Show>(); }

protected:
    void execute() override { target_->setVisible(true); }
};

class Hide : public InstantAction {
public:
    static Ptr<Hide> create() { return std::make_shared<Hide>(); }

protected:
    void execute() override { target_->setVisible(false); }
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 p) : position_(p) {}
    static Ptr<Place> create(Vec2 p) { return std::make_shared<Place>(p); }

protected:
    void execute() override { target_->setPosition(position_); }

private:
    Vec2 position_;
};

class RemoveSelf : public InstantAction {
public:
    static Ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }

protected:
    void execute() override { target_->removeFromParent(); }
};

// --- composites ---------------------------------------------------------------

class Sequence : public Action {
public:
    explicit Sequence(std::vector<Ptr<Action>> steps) : steps_(std::move(steps)) {}
    static Ptr<Sequence> create(std::vector<Ptr<Action>> steps) {
        return std::make_shared<Sequence>(std::move(steps));
    }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;
    double quietFor() const override;

private:
    std::vector<Ptr<Action>> steps_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its steps side by side; ends with the longest.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<Ptr<Action>> parts) : parts_(std::move(parts)) {}
    static Ptr<Spawn> create(std::vector<Ptr<Action>> parts) {
        return std::make_shared<Spawn>(std::move(parts));
    }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override;

private:
    std::vector<Ptr<Action>> parts_;
    std::vector<double> leftover_;
};

class Repeat : public Action {
public:
    Repeat(Ptr<Action> inner, int times) : inner_(std::move(inner)), times_(times) {}
    static Ptr<Repeat> create(Ptr<Action> inner, int times) {
        return std::make_shared<Repeat>(std::move(inner), times);
    }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override { return inner_->duration() * times_; }

private:
    Ptr<Action> inner_;
    int times_;
    int count_ = 0;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(Ptr<Action> inner) : inner_(std::move(inner)) {}
    static Ptr<RepeatForever> create(Ptr<Action> inner) {
        return std::make_shared<RepeatForever>(std::move(inner));
    }
    void start(Node* target) override;
    double step(double dt) override;
    void stop() override;
    double duration() const override { return -1; }
    double quietFor() const override { return inner_->quietFor(); }

private:
    Ptr<Action> inner_;
};

}  // namespace engine
