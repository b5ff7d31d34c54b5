#pragma once
// A quick answer for a circle against a convex polygon, for the trigger pass. Most pairs it meets
// are plainly apart or plainly overlapping (a beam's end cap sits on the rock it hit, and is far
// from the others); only pairs close to touching need Box2D's exact distance test, whose answer
// is the one that counts there. The quick answer is given only where the true distance is more
// than kVerdictMargin from touching, far beyond the rounding of either computation, so both
// always agree.
#include <cstdint>

namespace rb::physics {

enum class Verdict : uint8_t { Apart, Overlap, Close };

inline constexpr float kVerdictMargin = 1e-3f;

// centre: the circle's centre in the polygon's frame; reach: the circle's radius plus the
// polygon's skin. The polygon is convex, its vertices counter-clockwise, normals[i] the outward
// unit normal of the edge from vertex i to vertex i + 1. V is any type with float x and y.
template <class V>
Verdict CircleAgainstPolygon(V centre, float reach, const V* vertices, const V* normals, int count) {
    if (count < 3) return Verdict::Close;
    // The largest separation from a side's line is a lower bound of the distance to the polygon
    // (zero or less: the centre is inside).
    float separation = -3.4e38f;
    int side = 0;
    for (int i = 0; i < count; ++i) {
        const float s = normals[i].x * (centre.x - vertices[i].x) + normals[i].y * (centre.y - vertices[i].y);
        if (s > separation) {
            separation = s;
            side = i;
        }
    }
    if (separation > reach + kVerdictMargin) return Verdict::Apart;
    if (reach <= kVerdictMargin) return Verdict::Close;
    if (separation <= 0) return Verdict::Overlap;
    // The distance to that side's segment is an upper bound.
    const V a = vertices[side], b = vertices[side + 1 < count ? side + 1 : 0];
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? ((centre.x - a.x) * ex + (centre.y - a.y) * ey) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float dx = centre.x - (a.x + t * ex), dy = centre.y - (a.y + t * ey);
    const float limit = reach - kVerdictMargin;
    if (dx * dx + dy * dy < limit * limit) return Verdict::Overlap;
    return Verdict::Close;
}

}  // namespace rb::physics
