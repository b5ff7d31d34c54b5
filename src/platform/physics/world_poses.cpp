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
#include <cmath>
#include <limits>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::ColliderOf;
using physics::ColliderRec;

namespace {

bool Finite(Vec3 p, float degrees) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees); }

// How far float shape tests may round at these magnitudes, and then some.
double Slack(double magnitude) { return 0.01 + 1e-4 * magnitude; }
double Manhattan(b2Vec2 v) { return std::fabs(static_cast<double>(v.x)) + std::fabs(static_cast<double>(v.y)); }

}  // namespace

b2Transform physics::PoseAt(b2Vec2 p, float angle) {
    b2Transform xf;
    xf.p = p;
    // b2Rot::Set as Box2D's own build makes it, one sincosf, so that the bits are its bodies'.
    ::sincosf(angle, &xf.q.s, &xf.q.c);
    return xf;
}

bool physics::MayTouch(b2Vec2 a, float reachA, b2Vec2 b, float reachB) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    const double reach = static_cast<double>(reachA) + reachB;
    const double r = reach + Slack(Manhattan(a) + Manhattan(b) + reach);
    return dx * dx + dy * dy <= r * r;
}

bool physics::MayCross(b2Vec2 p1, b2Vec2 p2, float maxFraction, b2Vec2 c, float reach) {
    const double dx = static_cast<double>(p2.x) - p1.x, dy = static_cast<double>(p2.y) - p1.y;
    const double ex = static_cast<double>(c.x) - p1.x, ey = static_cast<double>(c.y) - p1.y;
    const double dd = dx * dx + dy * dy;
    const double t = dd > 0 ? std::clamp((ex * dx + ey * dy) / dd, 0.0, static_cast<double>(maxFraction)) : 0.0;
    const double qx = ex - t * dx, qy = ey - t * dy;
    const double r = reach + Slack(Manhattan(p1) + Manhattan(p2) + Manhattan(c) + reach);
    return qx * qx + qy * qy <= r * r;
}

void PhysicsWorld::Impl::TakePose(ColliderRec& rec) {
    rec.xf = rec.body->GetTransform();
    rec.angle = rec.body->GetAngle();
    rec.boxStale = false;
}

bool PhysicsWorld::Impl::Follow(ColliderRec& rec, const GameObject& go) {
    const Vec3 p = go.position();
    const float degrees = go.rotation();
    if (!Finite(p, degrees)) return false;
    const b2Vec2 pos(p.x, p.y);
    const float angle = degrees * kDeg2Rad;
    if (rec.xf.p == pos && rec.angle == angle) return false;
    rec.xf = physics::PoseAt(pos, angle);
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
