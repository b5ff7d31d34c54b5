#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/visibility_system.h"

namespace rb {

Bounds2 Bounds2::Transformed(const Affine2& m, Vec2 lo, Vec2 hi) {
    const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    Vec2 first = m.Apply(Vec3{corners[0]}).xy();
    Bounds2 b{first, first};
    for (int i = 1; i < 4; ++i) {
        Vec2 p = m.Apply(Vec3{corners[i]}).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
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
