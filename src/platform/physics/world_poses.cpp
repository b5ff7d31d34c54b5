// Poses of colliders on bodies of their own, and why a trigger's body may lag behind its pose.
//
// A trigger meets the rest of the world only in our trigger pass and in queries; the contact
// filter keeps it out of Box2D's solver. So a trigger on a body of its own keeps the pose its
// object gives it in its record, and its b2Body is moved there only when Box2D itself is asked
// about it (overlap queries, and every query of a world too large to be walked). A small world
// answers ray casts and the trigger pass by walking its collider table and making Box2D's own
// shape tests at these poses: a meteor hull, moved twice a frame (by its root's step and by its
// own spin), then costs two sine/cosine pairs a frame instead of two broad-phase moves.
//
// The poses are the very bits SetTransform would give the body, and a walk tests every pair or
// ray a broad-phase query could report (and more, which the exact tests then turn down), so the
// answers are the same; only the order in which equally near candidates come up can differ,
// which a float-exact tie alone could show.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::ColliderOf;
using physics::ColliderRec;

b2Transform physics::PoseAt(b2Vec2 p, float angle) {
    b2Transform xf;
    xf.p = p;
    // b2Rot::Set as Box2D's own build makes it, one sincosf, so that the bits are its bodies'.
    ::sincosf(angle, &xf.q.s, &xf.q.c);
    return xf;
}

void PhysicsWorld::Impl::TakePose(ColliderRec& rec) {
    rec.xf = rec.body->GetTransform();
    rec.angle = rec.body->GetAngle();
    rec.boxStale = false;
}

bool PhysicsWorld::Impl::Follow(ColliderRec& rec, const GameObject& go) {
    const Vec3 p = go.position();
    const float degrees = go.rotation();
    if (!physics::FinitePose(p, degrees)) return false;
    const b2Vec2 pos(p.x, p.y);
    const float angle = degrees * kDeg2Rad;
    if (rec.xf.p == pos && rec.angle == angle) return false;
    // The same angle (to the bit: not -0 for +0) gives the same rotation.
    if (std::bit_cast<uint32_t>(rec.angle) != std::bit_cast<uint32_t>(angle)) rec.xf = physics::PoseAt(pos, angle);
    rec.xf.p = pos;
    rec.angle = angle;
    return true;
}

void PhysicsWorld::Impl::MeasureReach(ColliderRec& rec) {
    float reach = 0;
    if (rec.body)
        for (const b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
            if (ColliderOf(f) != rec.collider) continue;
            const b2Shape* shape = f->GetShape();
            float far = std::numeric_limits<float>::infinity();  // a kind we do not make: always near
            if (shape->GetType() == b2Shape::e_circle) {
                far = static_cast<const b2CircleShape*>(shape)->m_p.Length() + shape->m_radius;
            } else if (shape->GetType() == b2Shape::e_polygon) {
                const auto* polygon = static_cast<const b2PolygonShape*>(shape);
                float most = 0;
                for (int32 i = 0; i < polygon->m_count; ++i) most = std::max(most, polygon->m_vertices[i].LengthSquared());
                far = std::sqrt(most) + shape->m_radius;
            }
            reach = std::max(reach, far);
        }
    rec.reach = reach;
}

void PhysicsWorld::Impl::FlushPoses() {
    for (ColliderRec& rec : colliders) {
        if (!rec.boxStale) continue;
        rec.boxStale = false;
        boxChanged = true;
        if (rec.body && !rec.rb) rec.body->SetTransform(rec.xf.p, rec.angle);
    }
}

}  // namespace rb
