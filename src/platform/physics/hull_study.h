#pragma once
// What a convex outline keeps at every scale along the axes, measured once (hull_rescale.h uses it).
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/math.h"

namespace rb::physics {

struct HullStudy {
    static constexpr int kMaxCorners = 8;  // Box2D's most vertices a polygon
    int count = 0;  // 0: not a strictly convex outline of 3 to 8 corners; never rescaled
    std::array<uint8_t, kMaxCorners> order{};  // the corners counter-clockwise
    double minTurn = 0;  // the smallest |cross product| of two corners seen from a third
    double minGap = 0;   // the smallest distance between two corners
    double reachX = 0, reachY = 0;  // the largest |x| and |y| of a corner
};

// Measures an outline at scale 1.
HullStudy StudyHull(std::span<const Vec2> outline);

}  // namespace rb::physics
