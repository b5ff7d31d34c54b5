/*
 * Stores a shape's outline in a fixed array and derives its world bounds. Each setter writes
 * corners and count, then calls OutlineChanged, which rescans them into a local box and marks the
 * bounds stale. ComputeBounds transforms only that box.
 */
#include "platform/render/shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rng.h"

namespace rb {

void ShapeRenderer::SetVertices(std::span<const Vec2> points) {
    count_ = std::min(points.size(), kMaxVertices);
    std::copy_n(points.begin(), count_, vertices_.begin());
    OutlineChanged();
}

void ShapeRenderer::SetRegularPolygon(float radius, int sides, float rotationDegrees) {
    const int n = std::clamp(sides, 3, static_cast<int>(kMaxVertices));
    for (int i = 0; i < n; ++i) {
        const float a = (rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * kDeg2Rad;
        vertices_[static_cast<std::size_t>(i)] = {radius * std::cos(a), radius * std::sin(a)};
    }
    count_ = static_cast<std::size_t>(n);
    OutlineChanged();
}

void ShapeRenderer::SetRock(float radius, int sides, float roughness, Random& random) {
    const int n = std::clamp(sides, 3, static_cast<int>(kMaxVertices));
    const float rough = Clamp01(roughness);
    // The draws run in a fixed order, this turn first, then angle and radius for each corner;
    // reordering them changes the rock a seed gives.
    const float turn = random.Range(0.0f, 360.0f);
    for (int i = 0; i < n; ++i) {
        // Jitter the angle a little too, or the rock reads as a regular polygon with dents.
        const float step = 360.0f / static_cast<float>(n);
        // With 12 sides a step is 30 degrees and the jitter at most 9 either way, so neighbours
        // stay about 12 apart and keep their counter-clockwise order.
        const float a = (turn + step * (static_cast<float>(i) + random.Range(-0.3f, 0.3f))) * kDeg2Rad;
        const float r = radius * (1.0f - rough * random.Value());
        vertices_[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
    }
    count_ = static_cast<std::size_t>(n);
    OutlineChanged();
}

void ShapeRenderer::OutlineChanged() {
    if (count_ > 0) {
        Vec2 lo = vertices_[0], hi = vertices_[0];
        for (std::size_t i = 1; i < count_; ++i) {
            lo = {std::min(lo.x, vertices_[i].x), std::min(lo.y, vertices_[i].y)};
            hi = {std::max(hi.x, vertices_[i].x), std::max(hi.y, vertices_[i].y)};
        }
        localLo_ = lo;
        localHi_ = hi;
    }
    InvalidateBounds();
}

Bounds2 ShapeRenderer::ComputeBounds(const Affine2& world) const {
    // With no corners the local box still holds the previous outline's values, so the bounds
    // shrink to the object's origin instead.
    if (count_ == 0) {
        Vec2 o = world.Apply(Vec3{}).xy();
        return {o, o};
    }
    return Bounds2::Transformed(world, localLo_, localHi_);
}

}  // namespace rb
