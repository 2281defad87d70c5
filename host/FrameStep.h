// How far one frame may advance the game, for every host that steps it by the
// clock (the window, the Android library, the browser). A stall (a dragged
// window, a debugger, a render thread held up) must not make the game jump
// ahead, but a wait the host chose itself until a call-back was due is no stall.
//
//     const double dt = host::frameStep(secondsSinceLastFrame, waitChosen);
#pragma once

namespace host {

// The longest step beyond the wait the host chose.
constexpr double kMaxFrameStep = 0.25;
// The longest a host sleeps in one wait with nothing pending (it then waits again).
constexpr double kMaxIdleWait = 3600;

// elapsed cut to at most min(chosenWait, kMaxIdleWait) + kMaxFrameStep; a negative or NaN
// elapsed time (a clock that went back, a caller's garbage) is no time at all.
constexpr double frameStep(double elapsed, double chosenWait = 0) {
    const double wait =
        chosenWait > 0 ? (chosenWait < kMaxIdleWait ? chosenWait : kMaxIdleWait) : 0;
    const double limit = wait + kMaxFrameStep;
    if (!(elapsed > 0)) return 0;
    return elapsed < limit ? elapsed : limit;
}

}  // namespace host
