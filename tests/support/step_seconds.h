#pragma once
// How the tests let game time pass: the whole frames of `dt` nearest to `seconds` (half a frame
// counts as one), so "0.5 s" is 30 frames of 1/60 s and 50 of 1/100 s, whatever the float
// rounding of `seconds / dt`. No frames for no time or less.
#include <cmath>

#include "platform/core/engine.h"

namespace rb::test {

inline int FramesIn(double seconds, float dt) {
    if (!(seconds > 0) || !(dt > 0)) return 0;
    const double perSecond = static_cast<double>(std::lround(1.0 / dt));
    return static_cast<int>(std::lround(seconds * perSecond));
}

inline void StepSeconds(Engine& engine, double seconds, float dt) {
    for (int i = 0, n = FramesIn(seconds, dt); i < n; ++i) engine.Step(dt);
}

}  // namespace rb::test
