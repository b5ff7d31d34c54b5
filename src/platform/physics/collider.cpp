/*
 * Keeps a collider's own shape data and its entry in the physics world in step. Enabling adds the
 * collider to the world and disabling removes it; in between, a setter stores the new value and
 * GeometryChanged has the world rebuild the shape. Outside the world a setter only stores. Point
 * and body queries read the world's record, so they answer false or nullptr without one.
 */
#include "platform/physics/collider.h"

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

namespace rb {

Collider2D::~Collider2D() {
    // Only reached in the world when deleted without OnDisable (the scene torn down without
    // hooks): leave quietly, the other objects may be gone already.
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this, true);
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    GeometryChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    GeometryChanged();
}

void Collider2D::GeometryChanged() {
    // The polygon constructors also get here through SetPoints, when world_ is still null.
    if (world_) world_->RebuildCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return world_ ? world_->impl_->Rec(*this).rb : nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!world_) return false;
    if (world_->autoSyncTransforms) world_->SyncTransforms();
    // The sync may have re-made our body; look the record up afterwards.
    const physics::ColliderRec& rec = world_->impl_->Rec(*this);
    if (!rec.body || !rec.body->IsEnabled()) return false;
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    const b2Transform& xf = PhysicsWorld::Impl::PoseOf(rec);
    // The body's list can hold fixtures of other colliders, and a split polygon has several
    // pieces, so the owner is checked and one hit is enough.
    for (const b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext())
        if (physics::ColliderOf(f) == this && f->GetShape()->TestPoint(xf, p)) return true;
    return false;
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    GeometryChanged();
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    GeometryChanged();
}

namespace {
constexpr Vec2 kUnitSquare[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
}

PolygonCollider2D::PolygonCollider2D() : Collider2D(Shape::Polygon) { SetPoints(kUnitSquare); }

PolygonCollider2D::PolygonCollider2D(std::span<const Vec2> points) : Collider2D(Shape::Polygon) { SetPoints(points); }

void PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
    points_.assign(points.begin(), points.end());
    if (!physics::SplitIntoConvex(points_, kMaxPieceVertices, pieces_))
        Log::Warning("PolygonCollider2D: the outline has no area; the collider has no shape");
    // Cleared before the rebuild, so a hullStudy() call made during it cannot return the old
    // outline's measure.
    studied_ = false;
    GeometryChanged();
}

const physics::HullStudy& PolygonCollider2D::hullStudy() const {
    if (!studied_) {
        study_ = {};
        // With zero or several pieces the study stays empty, and that result is cached too until
        // the next SetPoints.
        if (pieces_.size() == 1)
            study_ = physics::StudyHull(std::span<const Vec2>(pieces_.points.data(), static_cast<std::size_t>(pieces_.counts[0])));
        studied_ = true;
    }
    return study_;
}

}  // namespace rb
