#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/visibility_system.h"

namespace rb {

Bounds2 Bounds2::Transformed(const Affine2& m, Vec2 lo, Vec2 hi) {
    // A corner's world x is (a * x + c * y) + tx, as Affine2::Apply sums it. A rounded sum never
    // falls when a term grows, so the least x over the four corners is the sum of the lesser
    // products, and likewise for the greatest and for y: the same bits as transforming all four
    // corners (but for the sign of a zero), for half the work.
    const float ax0 = m.a * lo.x, ax1 = m.a * hi.x, cy0 = m.c * lo.y, cy1 = m.c * hi.y;
    const float bx0 = m.b * lo.x, bx1 = m.b * hi.x, dy0 = m.d * lo.y, dy1 = m.d * hi.y;
    Bounds2 b;
    b.min.x = (std::min(ax0, ax1) + std::min(cy0, cy1)) + m.tx;
    b.max.x = (std::max(ax0, ax1) + std::max(cy0, cy1)) + m.tx;
    b.min.y = (std::min(bx0, bx1) + std::min(dy0, dy1)) + m.ty;
    b.max.y = (std::max(bx0, bx1) + std::max(dy0, dy1)) + m.ty;
    return b;
}

Renderer::~Renderer() {
    // The scene's final teardown deletes components without OnDisable; the system outlives the
    // scene (the engine drops its systems after it), so leave its list here.
    if (system_) system_->Remove(*this);
}

void Renderer::OnEnable() {
    VisibilitySystem::Get().Add(*this);
    boundsDirty_ = true;
    OnRendererEnable();
}

void Renderer::OnDisable() {
    if (system_) system_->Remove(*this);
    OnRendererDisable();
    if (visible_) SetVisible(false);
}

void Renderer::Refresh() const {
    uint64_t version = 0;
    const Affine2& world = gameObject().WorldMatrix(version);
    if (!boundsDirty_ && version == cachedVersion_) return;
    world_ = world;
    bounds_ = ComputeBounds(world_);
    cachedVersion_ = version;
    boundsDirty_ = false;
}

const Bounds2& Renderer::bounds() const {
    Refresh();
    return bounds_;
}

const Affine2& Renderer::worldMatrix() const {
    Refresh();
    return world_;
}

void Renderer::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    VisibilitySystem::ObjectVisibilityChanged(*this, visible);
}

}  // namespace rb
