#pragma once
// The inside of PhysicsWorld. Only the physics sources include this (it pulls in Box2D).
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/hull_rescale.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rb {

namespace physics {

// A collider in the world. The table is dense: removing one moves the last into its slot.
struct ColliderRec {
    Collider2D* collider = nullptr;
    const GameObject* go = nullptr;  // the collider's object, kept for the sweeps
    b2Body* body = nullptr;      // its own static body, or the rigidbody's; nullptr until attached
    Rigidbody2D* rb = nullptr;   // set when body is that rigidbody's
    uint64_t syncedVersion = 0;  // the object's transformVersion the fixtures were made for
    Vec2 scale{};
    int layer = 0;
    int triggerIndex = -1;       // index in the trigger list; -1 for a solid collider
    // On a body of its own: the pose the fixtures stand at (what SetTransform(xf.p, angle) gives).
    // A trigger's body may lag behind it (boxStale, world_poses.cpp).
    b2Transform xf{b2Vec2(0, 0), b2Rot(0)};
    float angle = 0;
    bool boxStale = false;
    // Every fixture of the collider lies within this distance of its body's origin.
    float reach = 0;
};

struct BodyRec {
    Rigidbody2D* rb = nullptr;
    const GameObject* go = nullptr;  // the rigidbody's object, kept for the sweeps
    b2Body* body = nullptr;
    uint64_t syncedVersion = 0;
    b2Vec2 writtenPosition{0, 0};
    float writtenAngle = 0;
    // A kinematic body without fixtures is moved by us instead of Box2D's solver
    // (world_kinematic.cpp); its pose is then kept here as the solver would keep it.
    bool own = false;
    b2Vec2 center{0, 0};    // the solver's sweep centre
    b2Vec2 position{0, 0};  // the body origin
    float angle = 0;
    float sleepTime = 0;
};

// Two colliders overlapping; key = (smaller instance id << 32) | larger instance id.
struct TriggerPair {
    uint64_t key = 0;
    Collider2D* a = nullptr;  // the trigger that found the pair
    Collider2D* b = nullptr;
    uint8_t heard = 0;        // whose objects OnTriggerEnter went to: bit 0 a's, bit 1 b's
};

struct TriggerEvent {
    uint64_t key = 0;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool enter = false;
    uint8_t heard = 0;  // for an exit: the sides that heard the enter
};

inline uint64_t PairKey(const Collider2D& x, const Collider2D& y) {
    auto ix = static_cast<uint32_t>(x.GetInstanceID()), iy = static_cast<uint32_t>(y.GetInstanceID());
    return ix < iy ? (uint64_t{ix} << 32 | iy) : (uint64_t{iy} << 32 | ix);
}

inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// Fixtures keep their collider's layer in the category bits (Box2D's own 16-bit masks are too
// narrow for 32 layers, so our contact filter does the masking).
inline int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

// Shapes thinner than Box2D's welding distance would be rebuilt by it into something else.
constexpr float kMinExtent = 0.5f * b2_linearSlop;
bool UsablePolygon(std::vector<b2Vec2>& pts);  // world_bodies.cpp
inline Vec2 ScaleOf(const GameObject& go) {
    const Vec3 s = go.lossyScale();
    return {s.x, s.y};
}

// A pose Box2D can take: its position and angle are finite.
inline bool FinitePose(Vec3 p, float degrees) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees);
}

// Whether a collider takes part in queries and the trigger pass: it has a body, and that body is
// on. A collider's own static body is never switched off; a rigidbody's is while not simulated.
inline bool InPlay(const ColliderRec& rec) { return rec.body && (!rec.rb || rec.body->IsEnabled()); }

// How many children Box2D casts and tests a shape as: our circles and polygons are one each.
inline int32 ChildrenOf(const b2Shape* shape) {
    const b2Shape::Type type = shape->GetType();
    return type == b2Shape::e_circle || type == b2Shape::e_polygon ? 1 : shape->GetChildCount();
}

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline int ClampLayer(int layer) { return layer < 0 || layer >= kPhysicsLayerCount ? 0 : layer; }

class ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(const std::array<uint32_t, kPhysicsLayerCount>& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are found by our own pass; the solver never sees them.
        if (a->IsSensor() || b->IsSensor()) return false;
        return (matrix_[static_cast<std::size_t>(LayerOf(a))] >> LayerOf(b) & 1u) != 0;
    }

private:
    const std::array<uint32_t, kPhysicsLayerCount>& matrix_;
};

class TriggerQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* other) override;
    void Test(b2Fixture* other, const b2Transform& ownXf, const b2Transform& otherXf);
    PhysicsWorld::Impl* impl = nullptr;
    Collider2D* self = nullptr;
    b2Fixture* fixture = nullptr;
    uint32_t layerMask = 0;
};

// The pose a body gets from SetTransform(p, angle), bit for bit (world_poses.cpp).
b2Transform PoseAt(b2Vec2 p, float angle);
// Whether two colliders' reaches (or a ray and one) may meet; never false where the exact shape
// tests could say yes. The slack covers how far float shape tests may round at these magnitudes,
// and then some.
inline double Slack(double magnitude) { return 0.01 + 1e-4 * magnitude; }
inline double Manhattan(b2Vec2 v) { return std::fabs(static_cast<double>(v.x)) + std::fabs(static_cast<double>(v.y)); }

inline bool MayTouch(b2Vec2 a, float reachA, b2Vec2 b, float reachB) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    const double reach = static_cast<double>(reachA) + reachB;
    const double r = reach + Slack(Manhattan(a) + Manhattan(b) + reach);
    return dx * dx + dy * dy <= r * r;
}

// A ray from p1 to p2, as far as maxFraction of the way.
class RaySpan {
public:
    RaySpan(b2Vec2 p1, b2Vec2 p2)
        : x_(p1.x), y_(p1.y), dx_(static_cast<double>(p2.x) - p1.x), dy_(static_cast<double>(p2.y) - p1.y),
          dd_(dx_ * dx_ + dy_ * dy_), ends_(Manhattan(p1) + Manhattan(p2)) {}
    bool MayCross(float maxFraction, b2Vec2 c, float reach) const {
        const double ex = c.x - x_, ey = c.y - y_;
        const double t = dd_ > 0 ? std::clamp((ex * dx_ + ey * dy_) / dd_, 0.0, static_cast<double>(maxFraction)) : 0.0;
        const double qx = ex - t * dx_, qy = ey - t * dy_;
        const double r = reach + Slack(ends_ + Manhattan(c) + reach);
        return qx * qx + qy * qy <= r * r;
    }

private:
    double x_, y_, dx_, dy_, dd_, ends_;
};

}  // namespace physics

struct PhysicsWorld::Impl {
    Impl();

    std::array<uint32_t, kPhysicsLayerCount> matrix;
    physics::ContactFilter filter{matrix};
    b2World world{b2Vec2(0, 0)};

    std::vector<physics::ColliderRec> colliders;
    std::vector<physics::BodyRec> bodies;
    std::vector<Collider2D*> triggers;

    // Trigger pairs: the current set (sorted by key), this step's overlaps, the merge target and
    // the calls to make. All reused from step to step.
    std::vector<physics::TriggerPair> pairs, found, merged;
    std::vector<physics::TriggerEvent> events;
    uint64_t pairRemovals = 0;  // bumped whenever a pair is taken out of `pairs`
    physics::TriggerQuery query;
    std::vector<b2Vec2> scratchPoints;
    int64_t hullSearches = 0;  // calls of b2PolygonShape::Set

    // Worlds up to this many colliders answer ray casts and the trigger pass by walking the
    // collider table with their own poses; larger ones ask Box2D's broad phase.
    static constexpr std::size_t kSmallWorld = PhysicsWorld::kWalkedWorldLimit;
    bool Small() const { return colliders.size() <= kSmallWorld; }

    physics::ColliderRec& Rec(const Collider2D& c) { return colliders[static_cast<std::size_t>(c.slot_)]; }
    physics::BodyRec& Rec(const Rigidbody2D& rb) { return bodies[static_cast<std::size_t>(rb.slot_)]; }
    const physics::TriggerPair* FindPair(uint64_t key) const;
    // The body of a rigidbody in the world, or nullptr.
    static b2Body* BodyOf(const Rigidbody2D& rb) {
        return rb.world_ ? rb.world_->impl_->Rec(rb).body : nullptr;
    }

    // Fixtures and bodies (world_bodies.cpp).
    void Attach(physics::ColliderRec& rec);
    void Detach(physics::ColliderRec& rec);
    void BuildFixtures(physics::ColliderRec& rec);
    void DestroyFixtures(physics::ColliderRec& rec);
    bool Reshape(physics::ColliderRec& rec);  // world_reshape.cpp
    void Refilter(physics::ColliderRec& rec);
    void ApplyMass(Rigidbody2D& rb);
    b2FixtureDef FixtureDef(const Collider2D& c, int layer) const;

    // Poses (world_poses.cpp).
    static const b2Transform& PoseOf(const physics::ColliderRec& rec) {
        return rec.rb ? rec.body->GetTransform() : rec.xf;
    }
    static void TakePose(physics::ColliderRec& rec);  // from its body, as it stands in Box2D
    // Follows the object's pose; false when it had not moved (or has no finite pose).
    static bool Follow(physics::ColliderRec& rec, const GameObject& go);
    static void MeasureReach(physics::ColliderRec& rec);
    // Brings the bodies of triggers left behind up to their poses, before Box2D is asked.
    void FlushPoses();

    // Set by everything we do to Box2D's bodies and fixtures other than their velocities and
    // forces; cleared by its step (physics_world.cpp).
    bool boxChanged = true;
    // Grows with every change to which colliders have bodies, fixtures, layers or trigger flags,
    // to which bodies are enabled, and to the collision matrix: what decides which triggers can
    // find anything (world_triggers.cpp). Moves leave it alone.
    uint64_t tableVersion = 1;
    void TableChanged() {
        boxChanged = true;
        ++tableVersion;
    }
    // The triggers that can find anything, in trigger-list order, as of seekersVersion.
    std::vector<Collider2D*> seekers;
    uint64_t seekersVersion = 0;
    void FindSeekers();
    // Whether Box2D's step would leave everything as it is.
    bool SolverIdle() const;

    // Kinematic bodies without fixtures (world_kinematic.cpp).
    void TakeOverIfFree(physics::BodyRec& rec);
    void HandBack(physics::BodyRec& rec);
    void StepOwnBodies(float dt, int positionIterations);
    static void Woken(physics::BodyRec& rec) { rec.sleepTime = 0; }
    static b2Vec2 PositionOf(const physics::BodyRec& rec) { return rec.own ? rec.position : rec.body->GetPosition(); }
    static float AngleOf(const physics::BodyRec& rec) { return rec.own ? rec.angle : rec.body->GetAngle(); }
};

}  // namespace rb
