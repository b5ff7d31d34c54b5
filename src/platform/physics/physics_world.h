#pragma once
// PhysicsWorld: the engine system that runs the 2D simulation. Created the first time a collider
// or a body asks for it (or through Get()), destroyed with the engine. Gravity is zero unless
// set.
//
// One fixed step (Engine stage 2, after the FixedUpdate hooks):
//   1. sync      bodies and static colliders whose object's transform changed are teleported to
//                it; colliders whose object changed scale or layer are rebuilt or refiltered
//   2. simulate  the rigid-body step (left out while it would change nothing: no dynamic body,
//                no awake kinematic body with colliders, no contact, nothing changed since)
//   3. write     moving bodies write their pose back to their objects
//   4. sync      again, so that colliders on children of moved bodies follow them
//   5. triggers  every trigger's overlaps are found, compared with the last step's, and the
//                OnTriggerEnter/OnTriggerExit calls are made, enters and exits in pair order
//
// Triggers are not left to the rigid-body solver, which only reports a trigger touching a
// dynamic body. Instead, after the step, each trigger looks for the colliders near it (in the
// broad phase, or in a small world by walking them all) and tests the shapes exactly; a trigger
// on a body of its own is moved in the solver's world only when that world is asked about it
// (world_poses.cpp). The pairs found are kept sorted by their two instance ids, so beginnings
// and ends come out of one merge with the last step's pairs. Every pair the collision matrix
// allows reports, whatever kind of body each side has, including two colliders without any
// rigid body. All calls happen after the simulation step, from a buffer
// reused from step to step; a collider leaving the world ends its pairs at once (see collider.h).
//
// Queries (ray casts, overlaps) see every collider in the world, triggers included unless
// queriesHitTriggers is off. With autoSyncTransforms on (the default), a query first brings
// colliders up to date with transforms changed since the last step, so a ray cast in
// LateUpdate sees objects where Update put them. Triggers without a rigidbody that the query
// cannot hit (another layer, or triggers not hit at all) are left for the next step's sync.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

namespace rb {

class Rigidbody2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;  // empty: no hit
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // distance / the cast's maximum distance
    explicit operator bool() const { return static_cast<bool>(collider); }
};

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The current engine's world, created on first use.
    static PhysicsWorld& Get();

    // A world of at most this many colliders answers ray casts and the trigger pass by walking
    // its collider table at poses it keeps; a larger one asks Box2D's broad phase, which first
    // moves every trigger left behind there. Both give the same answers. A walk costs a few
    // tests per collider and query; bringing a moved trigger up to date in the broad phase costs
    // as much as walking a few hundred, and in a field of flying meteors nearly every one moved.
    static constexpr std::size_t kWalkedWorldLimit = 512;

    void FixedStep(float dt) override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;

    // Collision matrix, symmetric, every pair on by default. Off: no collisions and no triggers
    // between the two layers (ray casts use their own masks).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    uint32_t GetLayerCollisionMask(int layer) const;

    // Brings the simulation up to date with transforms changed since the last step.
    void SyncTransforms();

    // The closest collider along the ray within maxDistance, on a layer in layerMask. A collider
    // the ray starts inside is not hit. A non-finite maxDistance is taken as 100000 units.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float maxDistance = kInfiniteDistance,
                         uint32_t layerMask = kAllLayers);
    // Fills results with up to results.size() hits, closest first; returns how many.
    int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                        float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers);
    // A collider containing the point / overlapping the circle, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
    int OverlapCircleNonAlloc(Vec2 center, float radius, std::span<Collider2D*> results,
                              uint32_t layerMask = kAllLayers);

    // For tests and the headless summary.
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    std::size_t triggerPairCount() const;
    int64_t stepCount() const { return steps_; }
    // The steps in which the rigid-body solver had anything to do and ran.
    int64_t solverStepCount() const { return solverSteps_; }
    // How many times a polygon's hull was searched for from its points (built, or rescaled where
    // the shortcut could not vouch for the result).
    int64_t hullSearchCount() const;

    struct Impl;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // Brings what a query with this mask can hit up to date (world_bodies.cpp).
    void SyncFor(uint32_t layerMask, bool hitTriggers);
    // The ray cast behind Raycast and RaycastNonAlloc, into results already cleared.
    int CastRay(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float maxDistance, uint32_t layerMask);
    // Registration (world_bodies.cpp).
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, bool notify);
    void RebuildCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    // Trigger pairs (world_triggers.cpp).
    void UpdateTriggers();
    void DispatchTriggerEvents();
    void EndPairsOf(Collider2D& c, bool notify);
    bool DeliverTo(GameObject& go, Collider2D& other, bool enter, uint64_t key, bool watchPair);
    void DeliverExit(Collider2D* a, Collider2D* b, uint8_t heard);

    std::unique_ptr<Impl> impl_;
    int64_t steps_ = 0;
    int64_t solverSteps_ = 0;
};

// Static access to the current engine's world, for game code.
namespace Physics2D {
inline RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float maxDistance = kInfiniteDistance,
                            uint32_t layerMask = kAllLayers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask);
}
inline int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                           float maxDistance = kInfiniteDistance, uint32_t layerMask = kAllLayers) {
    return PhysicsWorld::Get().RaycastNonAlloc(origin, direction, results, maxDistance, layerMask);
}
inline Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) {
    return PhysicsWorld::Get().OverlapPoint(point, layerMask);
}
inline Collider2D* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers) {
    return PhysicsWorld::Get().OverlapCircle(center, radius, layerMask);
}
inline void SetLayerCollision(int a, int b, bool collide) { PhysicsWorld::Get().SetLayerCollision(a, b, collide); }
inline void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
inline bool GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().GetLayerCollision(a, b); }
inline Vec2 gravity() { return PhysicsWorld::Get().gravity(); }
inline void SetGravity(Vec2 g) { PhysicsWorld::Get().SetGravity(g); }
}  // namespace Physics2D

}  // namespace rb
