/*
 * Places the sprite's pivoted local rectangle in the world, as a bounding box or as four exact
 * corners.
 */
#include "platform/render/sprite_renderer.h"

namespace rb {

Bounds2 SpriteRenderer::ComputeBounds(const Affine2& world) const {
    return Bounds2::Transformed(world, localMin(), localMax());
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    // worldMatrix() refreshes a stale transform, so the corners follow a moved object.
    const Affine2& m = worldMatrix();
    const Vec2 lo = localMin(), hi = localMax();
    out[0] = m.Apply(Vec3{lo.x, lo.y}).xy();
    out[1] = m.Apply(Vec3{hi.x, lo.y}).xy();
    out[2] = m.Apply(Vec3{hi.x, hi.y}).xy();
    out[3] = m.Apply(Vec3{lo.x, hi.y}).xy();
}

}  // namespace rb
