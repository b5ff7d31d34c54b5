// Ray casts and overlap queries. Box2D's ray cast does not look at fixture filters, so the
// layer mask is applied in the callbacks (-1 skips a fixture).
#include <cmath>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::ColliderOf;
using physics::LayerOf;

namespace {

constexpr float kFarthest = 100000.0f;

// Bit n of the mask stands for layer n, so a mask of 4 lets through layer 2 alone: 4 >> 2 & 1 is
// 1. Triggers are refused first, whatever their layer, unless the query asks for them.
bool Accepts(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
    if (f->IsSensor() && !hitTriggers) return false;
    return (mask >> LayerOf(f) & 1u) != 0;
}

// Keeps the closest hits, sorted, in the caller's buffer.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(std::span<RaycastHit2D> out, uint32_t mask, bool hitTriggers, float length)
        : out_(out), mask_(mask), hitTriggers_(hitTriggers), length_(length) {}

    // Fixtures arrive in no useful order, so each hit is inserted into a list kept sorted by
    // fraction. The return value steers the cast: -1 ignores this fixture, a fraction shortens the
    // ray to that point, 1 lets it run on at full length.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Accepts(fixture, mask_, hitTriggers_)) return -1;
        Collider2D* c = ColliderOf(fixture);
        // A collider made of several pieces counts once, at its nearest piece.
        for (std::size_t i = 0; i < count_; ++i) {
            if (out_[i].collider.Get() != c) continue;
            if (fraction >= out_[i].fraction) return Clip();
            // This piece is nearer than the one stored, so the old entry goes and the code below
            // inserts the collider afresh at its new place. The slot freed here guarantees the
            // insert has room.
            Remove(i);
            break;
        }
        if (count_ == out_.size() && fraction >= out_[count_ - 1].fraction) return Clip();
        // A full buffer gives up its farthest hit. With two slots holding 0.2 and 0.6, a hit at
        // 0.4 starts at index 1, finds that 0.2 is not greater, and overwrites 0.6. The strict
        // comparison below leaves equal fractions in order of arrival.
        std::size_t at = count_ < out_.size() ? count_++ : count_ - 1;
        while (at > 0 && out_[at - 1].fraction > fraction) {
            out_[at] = out_[at - 1];
            --at;
        }
        RaycastHit2D& h = out_[at];
        h.collider = c;
        h.point = physics::FromB2(point);
        h.normal = physics::FromB2(normal);
        h.fraction = fraction;
        h.distance = fraction * length_;
        return Clip();
    }
    std::size_t count() const { return count_; }

private:
    // Once the buffer is full, nothing beyond its farthest hit can matter.
    float Clip() const { return count_ == out_.size() ? out_[count_ - 1].fraction : 1.0f; }
    void Remove(std::size_t i) {
        for (; i + 1 < count_; ++i) out_[i] = out_[i + 1];
        --count_;
    }
    std::span<RaycastHit2D> out_;
    std::size_t count_ = 0;
    uint32_t mask_;
    bool hitTriggers_;
    float length_;
};

class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(const b2Shape* shape, b2Vec2 point, std::span<Collider2D*> out, uint32_t mask, bool hitTriggers)
        : shape_(shape), point_(point), out_(out), mask_(mask), hitTriggers_(hitTriggers) {}

    // True asks for the next fixture, false ends the query. Hits are kept in the order the broad
    // phase reports them, not by distance.
    bool ReportFixture(b2Fixture* fixture) override {
        if (!Accepts(fixture, mask_, hitTriggers_)) return true;
        Collider2D* c = ColliderOf(fixture);
        // Only colliders already hit are listed, so a piece that misses does not stop another
        // piece of the same collider from being tested.
        for (std::size_t i = 0; i < count_; ++i)
            if (out_[i] == c) return true;
        // The broad phase matches bounding boxes only, so the exact test is made here. The query
        // shape already holds world coordinates, hence the identity transform; without a shape the
        // point is tested.
        const bool hit = shape_ ? b2TestOverlap(shape_, 0, fixture->GetShape(), 0, b2Transform(b2Vec2(0, 0), b2Rot(0)),
                                                fixture->GetBody()->GetTransform())
                                : fixture->TestPoint(point_);
        if (!hit) return true;
        out_[count_++] = c;
        return count_ < out_.size();
    }
    std::size_t count() const { return count_; }

private:
    const b2Shape* shape_;
    b2Vec2 point_;
    std::span<Collider2D*> out_;
    std::size_t count_ = 0;
    uint32_t mask_;
    bool hitTriggers_;
};

// A small world's ray cast: Box2D's (b2World::RayCast) made at our poses over the collider
// table instead of its broad phase, with the layer looked at before the shape is cast. The
// callback's answer clips, stops or leaves the ray as it does there.
void CastAlong(PhysicsWorld::Impl& I, RayCollector& collector, const b2Vec2& p1, const b2Vec2& p2, uint32_t mask,
               bool hitTriggers) {
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1.0f;
    const physics::RaySpan span(p1, p2);
    for (const physics::ColliderRec& o : I.colliders) {
        if ((mask >> o.layer & 1u) == 0 || !physics::InPlay(o)) continue;
        if (!hitTriggers && o.collider->isTrigger()) continue;
        const b2Transform& xf = PhysicsWorld::Impl::PoseOf(o);
        if (!span.MayCross(input.maxFraction, xf.p, o.reach)) continue;
        for (b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext()) {
            if (ColliderOf(f) != o.collider || !Accepts(f, mask, hitTriggers)) continue;
            const b2Shape* shape = f->GetShape();
            for (int32 child = 0, children = physics::ChildrenOf(shape); child < children; ++child) {
                b2RayCastOutput output;
                if (!shape->RayCast(&output, input, xf, child)) continue;
                const float fraction = output.fraction;
                // Fractions are of the whole segment, since only maxFraction shrinks and p2 stays
                // put: from x = 0 to x = 10, a fraction of 0.25 is x = 2.5.
                const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
                const float value = collector.ReportFixture(f, point, output.normal, fraction);
                if (value == 0.0f) return;
                if (value > 0.0f) input.maxFraction = value;
            }
        }
    }
}

}  // namespace

// Built into both callers: the beams cast three single-hit rays a frame.
[[gnu::always_inline]] inline int PhysicsWorld::CastRay(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                                                        float maxDistance, uint32_t layerMask) {
    const Vec2 dir = direction.Normalized();
    // The negated comparison also turns away a NaN distance, which would slip past a plain
    // maxDistance <= 0 test. An infinite one goes on and is cut to kFarthest below, which keeps p2
    // and the hit distances finite.
    if (results.empty() || dir.SqrLength() == 0 || !(maxDistance > 0)) return 0;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return 0;
    const float length = std::isfinite(maxDistance) ? maxDistance : kFarthest;
    if (autoSyncTransforms) SyncFor(layerMask, queriesHitTriggers);
    RayCollector collector(results, layerMask, queriesHitTriggers, length);
    const b2Vec2 p1 = physics::ToB2(origin);
    const b2Vec2 p2(origin.x + dir.x * length, origin.y + dir.y * length);
    if (impl_->Small()) {
        CastAlong(*impl_, collector, p1, p2, layerMask, queriesHitTriggers);
    } else {
        impl_->FlushPoses();
        impl_->world.RayCast(&collector, p1, p2);
    }
    return static_cast<int>(collector.count());
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float maxDistance, uint32_t layerMask) {
    RaycastHit2D hit[1];
    // On a miss or refused input CastRay leaves the entry untouched, so the caller gets a default
    // hit.
    CastRay(origin, direction, hit, maxDistance, layerMask);
    return hit[0];
}

int PhysicsWorld::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float maxDistance,
                                  uint32_t layerMask) {
    // Cleared before CastRay can return early, so entries past the returned count are empty, not
    // left from an earlier call.
    for (RaycastHit2D& h : results) h = RaycastHit2D{};
    return CastRay(origin, direction, results, maxDistance, layerMask);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    if (autoSyncTransforms) SyncFor(layerMask, queriesHitTriggers);
    // The one-slot buffer ends the query at the first collider found, so which of several
    // overlapping ones is returned depends on the broad phase.
    Collider2D* found[1] = {nullptr};
    const b2Vec2 p = physics::ToB2(point);
    impl_->FlushPoses();
    OverlapCollector collector(nullptr, p, found, layerMask, queriesHitTriggers);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    impl_->world.QueryAABB(&collector, box);
    return found[0];
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    Collider2D* found[1] = {nullptr};
    OverlapCircleNonAlloc(center, radius, found, layerMask);
    return found[0];
}

int PhysicsWorld::OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results, uint32_t layerMask) {
    // Clearing comes before the checks, so refused input also leaves nulls behind.
    for (Collider2D*& c : results) c = nullptr;
    if (results.empty() || !(radius > 0) || !std::isfinite(radius)) return 0;
    if (!std::isfinite(center.x) || !std::isfinite(center.y)) return 0;
    if (autoSyncTransforms) SyncFor(layerMask, queriesHitTriggers);
    b2CircleShape circle;
    circle.m_p = physics::ToB2(center);
    circle.m_radius = radius;
    impl_->FlushPoses();
    OverlapCollector collector(&circle, circle.m_p, results, layerMask, queriesHitTriggers);
    // The circle's bounding square reaches past it at the corners: with radius 1, a point at (0.9,
    // 0.9) from the centre is inside the square but about 1.27 away. b2TestOverlap in the
    // collector drops such candidates.
    b2AABB box;
    box.lowerBound = circle.m_p - b2Vec2(radius, radius);
    box.upperBound = circle.m_p + b2Vec2(radius, radius);
    impl_->world.QueryAABB(&collector, box);
    return static_cast<int>(collector.count());
}

}  // namespace rb
