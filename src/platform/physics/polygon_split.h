#pragma once
// Splits a polygon outline into convex pieces small enough for the physics engine.
//
// Colliders take outlines of any size and shape from templates (a meteor's silhouette), while
// the simulation only handles convex pieces of a few vertices. A convex outline is cut into a fan;
// a concave one is triangulated by ear clipping and the triangles are merged back into the
// largest convex pieces that fit. An outline that crosses itself cannot be triangulated; it falls
// back to its convex hull.
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace rb::physics {

struct ConvexPieces {
    std::vector<Vec2> points;  // every piece's vertices, counter-clockwise, one piece after another
    std::vector<int> counts;   // the number of vertices of each piece
    void Clear() { points.clear(); counts.clear(); }
    std::size_t size() const { return counts.size(); }
};

// Twice the signed area (positive when counter-clockwise).
float SignedArea2(std::span<const Vec2> poly);
bool IsConvex(std::span<const Vec2> poly);

// Fills `out` with convex pieces of at most maxVertices (>= 3) each. Returns false and leaves
// `out` empty when the outline has no area.
bool SplitIntoConvex(std::span<const Vec2> outline, int maxVertices, ConvexPieces& out);

// The convex hull, counter-clockwise (gift wrapping; outlines are small).
void ConvexHull(std::span<const Vec2> points, std::vector<Vec2>& hull);

}  // namespace rb::physics
