// Frame animation of a sprite: shows the frames of a list in turn, `delay`
// seconds each, `loops` times, and ends on the last frame.
//
//     Animation walk{cache.sequence("taxi_%d.png", 1, 13), 0.06, 1};
//     taxi->runAction(RepeatForever::create(Animate::create(walk)));
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

struct Animation {
    std::vector<SpriteFramePtr> frames;
    double delay = 0.06;
    int loops = 1;
};

class Animate : public IntervalAction {
public:
    explicit Animate(Animation animation);
    static Ptr<Animate> create(Animation animation) {
        return std::make_shared<Animate>(std::move(animation));
    }
    void start(Node* target) override;

protected:
    void update(double t) override;

private:
    Animation animation_;
    int shown_ = -1;
};

}  // namespace engine
