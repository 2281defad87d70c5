/*
 * Runs changes on a node over time. step() takes the time passed and returns -1 while the action
 * is still running, or the unused time once it ends; containers pass that rest on, so chained
 * actions lose no time between frames. start() must come before step() and resets the state, which
 * lets the repeating actions run one inner action again and again. A call-back can stop a
 * container in the middle of its step, so containers check stopped_ after stepping a child.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/TimeTolerance.h"

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt) {
    if (isDone()) return dt;
    elapsed_ += dt;
    // The tolerance ends an action that rounding left a hair short. At 0.6 s an action of 0.5 s
    // returns 0.1; for a sum just short of the duration, max() prevents a negative rest, which
    // would read as still running.
    if (elapsed_ + kTimeTolerance >= duration_) {
        update(1.0);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
    return -1;
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->getPosition();
    lastSet_ = start_;
}

void MoveBy::update(double t) {
    // Whatever moved the node since our last step moved our path with it.
    const Vec2 drift = target_->getPosition() - lastSet_;
    // With delta_ (100, 0) from x = 0, half way is 50. If something moves the node to 60, drift is
    // 10 and the path ends at 110.
    start_ += drift;
    lastSet_ = start_ + delta_ * static_cast<float>(t);
    target_->setPosition(lastSet_);
}

// The distance is measured at start, so a repeat sets out from where the node then stands.
void MoveTo::start(Node* target) {
    MoveBy::start(target);
    delta_ = to_ - target->getPosition();
}

void JumpBy::update(double t) {
    const Vec2 drift = target_->getPosition() - lastSet_;
    start_ += drift;
    const double frac = std::fmod(t * jumps_, 1.0);
    // A parabola over each jump, 0 at its ends and height_ in the middle: with 2 jumps of height
    // 40, t = 0.125 gives frac 0.25 and a hop of 30. lastSet_ includes the hop, so the next step
    // does not take it for drift.
    const float hop = t >= 1.0 ? 0.0f : static_cast<float>(height_ * 4 * frac * (1 - frac));
    lastSet_ = start_ + delta_ * static_cast<float>(t) + Vec2(0, hop);
    target_->setPosition(lastSet_);
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->getRotation();
}

void RotateBy::update(double t) {
    target_->setRotation(start_ + delta_ * static_cast<float>(t));
}

void RotateTo::start(Node* target) {
    RotateBy::start(target);
    // Takes the shorter way round: from 350 to 10 the difference of -340 becomes 20.
    float diff = std::fmod(to_ - start_, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    const float f = static_cast<float>(t);
    target_->setScale(fromX_ + (toX_ - fromX_) * f, fromY_ + (toY_ - fromY_) * f);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    // Rounded, not cut off: from 0 to 255, t = 0.5 sets 128.
    target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
}

double InstantAction::step(double dt) {
    if (isDone()) return dt;
    // Marked done before execute(), so a call-back that steps this action again does not run it
    // twice.
    done_ = true;
    execute();
    return dt;
}

void CallFunc::execute() {
    if (fn_) fn_();
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    currentStarted_ = false;
}

// Several steps can run in one tick: with steps of 0.1 and 0.3 s and a dt of 0.25, the first
// leaves 0.15 and the second uses it up. A step starts when its turn comes, so it reads the node
// as the steps before left it.
double Sequence::step(double dt) {
    if (isDone()) return dt;
    double remaining = dt;
    while (current_ < steps_.size()) {
        Action& s = *steps_[current_];
        if (!currentStarted_) {
            s.start(target_);
            currentStarted_ = true;
        }
        const double left = s.step(remaining);
        // A call-back may have stopped us (stopAllActions, removal, a scene change).
        if (stopped_) return -1;
        if (left < 0) return -1;
        remaining = left;
        ++current_;
        currentStarted_ = false;
    }
    done_ = true;
    return remaining;
}

void Sequence::stop() {
    Action::stop();
    if (current_ < steps_.size() && currentStarted_) steps_[current_]->stop();
}

double Sequence::quietFor() const {
    // A step not started yet starts, and may act, at the next tick.
    if (isDone() || current_ >= steps_.size() || !currentStarted_) return 0;
    return steps_[current_]->quietFor();
}

double Sequence::duration() const {
    double total = 0;
    for (const auto& s : steps_) total += s->duration();
    return total;
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& p : parts_) p->start(target);
    leftover_.assign(parts_.size(), -1);
}

double Spawn::step(double dt) {
    if (isDone()) return dt;
    // Parts that ended in earlier frames no longer limit what is left over.
    double minLeft = dt;
    bool running = false;
    // With parts of 0.1 and 0.25 s and ticks of 0.1, the third tick skips the first part, and the
    // second part leaves 0.05, which is returned.
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (leftover_[i] >= 0) continue;
        leftover_[i] = parts_[i]->step(dt);
        if (stopped_) return -1;
        if (leftover_[i] < 0)
            running = true;
        else
            minLeft = std::min(minLeft, leftover_[i]);
    }
    if (running) return -1;
    done_ = true;
    return minLeft;
}

void Spawn::stop() {
    Action::stop();
    for (auto& p : parts_) p->stop();
}

double Spawn::duration() const {
    double longest = 0;
    for (const auto& p : parts_) longest = std::max(longest, p->duration());
    return longest;
}

void Repeat::start(Node* target) {
    Action::start(target);
    count_ = 0;
    // With times_ at 0 or below, inner_ is not started and step() ends at once with the whole dt
    // left.
    if (times_ > 0) inner_->start(target);
}

double Repeat::step(double dt) {
    if (isDone()) return dt;
    double remaining = dt;
    while (count_ < times_) {
        const double left = inner_->step(remaining);
        if (stopped_) return -1;
        if (left < 0) return -1;
        remaining = left;
        if (++count_ < times_) inner_->start(target_);
    }
    done_ = true;
    return remaining;
}

void Repeat::stop() {
    Action::stop();
    inner_->stop();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

double RepeatForever::step(double dt) {
    if (isDone()) return dt;
    double remaining = dt;
    // An inner action of no duration would loop without end: once a frame then.
    const bool instant = inner_->duration() <= 0;
    // The bound caps the rounds in one frame, and time left after it is dropped. With an inner
    // action of 0.1 s and a dt of 0.25, two rounds end and the third begins with 0.05.
    for (int guard = 0; guard < 10000; ++guard) {
        const double left = inner_->step(remaining);
        if (stopped_ || left < 0) return -1;
        // Restarted before leaving, so that the next frame finds inner_ ready to step.
        inner_->start(target_);
        if (instant) return -1;
        remaining = left;
        if (remaining <= 0) return -1;
    }
    return -1;
}

void RepeatForever::stop() {
    Action::stop();
    inner_->stop();
}

}  // namespace engine
