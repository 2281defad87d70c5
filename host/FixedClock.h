// A script host on the runner's fixed clock with nothing to show: a frame is
// 1/60 s of the director's clock, a wait is that many whole frames, and shots
// are refused. For the tools that play protocol lines headless without the
// runner (the browser bench's desktop side, the split of the browser's packs).
//
//     host::FixedClock clock;
//     host::ScriptRunner runner(clock);  // runner.answer("wait 1.6", 1)
#pragma once

#include <cmath>

#include "engine/Director.h"
#include "host/ScriptRunner.h"

namespace host {

class FixedClock : public ScriptHost {
public:
    void advanceFrame() override { engine::Director::getInstance()->mainLoop(1.0 / 60); }
    void wait(double seconds) override {
        const auto frames = static_cast<long long>(std::ceil(seconds * 60.0 - 1e-9));
        for (long long i = 0; i < frames; ++i) advanceFrame();
    }
    bool writeShot(const std::string&) override { return false; }
};

}  // namespace host
