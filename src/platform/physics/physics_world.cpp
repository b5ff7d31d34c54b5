#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::BodyRec;
using physics::ColliderRec;

PhysicsWorld::Impl::Impl() {
    matrix.fill(kAllLayers);
    world.SetContactFilter(&filter);
    colliders.reserve(256);
    bodies.reserve(256);
    triggers.reserve(64);
    seekers.reserve(64);
    pairs.reserve(64);
    found.reserve(64);
    merged.reserve(64);
    events.reserve(64);
    scratchPoints.reserve(b2_maxPolygonVertices);
    query.impl = this;
}

const physics::TriggerPair* PhysicsWorld::Impl::FindPair(uint64_t key) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const physics::TriggerPair& p, uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (an engine torn down in an unusual order) must not reach
    // back into it; the Box2D world frees every body and fixture by itself.
    for (ColliderRec& rec : impl_->colliders) {
        rec.collider->world_ = nullptr;
        rec.collider->slot_ = -1;
    }
    for (BodyRec& rec : impl_->bodies) {
        rec.rb->world_ = nullptr;
        rec.rb->slot_ = -1;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().GetOrAddSystem<PhysicsWorld>(); }

// Box2D's step moves awake bodies that are neither static nor ours (world_kinematic.cpp), solves
// contacts and joints, and makes contacts from the broad phase's moved proxies, which only ever
// turn into contacts where a dynamic body takes part. With none of those it changes nothing we
// read; what it still does (its timers, clearing zero forces, emptying its move buffer, noting
// 1/dt for warm starts of contacts that cannot exist yet) is skipped, except that a step runs
// after anything was done to the bodies or fixtures, so that the move buffer never outgrows
// what one step of changes puts in it.
bool PhysicsWorld::Impl::SolverIdle() const {
    if (boxChanged || world.GetContactCount() > 0 || world.GetJointCount() > 0) return false;
    for (const BodyRec& rec : bodies) {
        if (rec.own) continue;
        const b2Body* b = rec.body;
        if (b->GetType() == b2_dynamicBody) return false;
        if (b->GetType() == b2_kinematicBody && b->IsEnabled() && b->IsAwake()) return false;
    }
    return true;
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& I = *impl_;
    SyncTransforms();
    if (!I.SolverIdle()) {
        I.world.Step(dt, velocityIterations, positionIterations);
        I.boxChanged = false;
        ++solverSteps_;
    }
    I.StepOwnBodies(dt, positionIterations);
    ++steps_;

    // Write moving bodies back to their objects. The version read afterwards is the one the body
    // now stands for, so the next sync does not take our own write for a teleport.
    for (BodyRec& rec : I.bodies) {
        b2Body* body = rec.body;
        if (body->GetType() == b2_staticBody || !rec.rb->simulated()) continue;
        const b2Vec2 p = Impl::PositionOf(rec);
        const float angle = Impl::AngleOf(rec);
        if (p == rec.writtenPosition && angle == rec.writtenAngle) continue;
        GameObject& go = rec.rb->gameObject();
        go.SetPosition({p.x, p.y, go.position().z});
        go.SetRotation(angle * kRad2Deg);
        rec.syncedVersion = go.transformVersion();
        rec.writtenPosition = p;
        rec.writtenAngle = angle;
    }
    SyncTransforms();
    UpdateTriggers();
    DispatchTriggerEvents();
}

Vec2 PhysicsWorld::gravity() const { return physics::FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) { impl_->world.SetGravity(physics::ToB2(g)); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return;
    Impl& I = *impl_;
    auto& ma = I.matrix[static_cast<std::size_t>(a)];
    auto& mb = I.matrix[static_cast<std::size_t>(b)];
    const uint32_t before = ma;
    if (collide) {
        ma |= 1u << b;
        mb |= 1u << a;
    } else {
        ma &= ~(1u << b);
        mb &= ~(1u << a);
    }
    if (ma == before) return;
    // Existing contacts between the two layers must be looked at again.
    I.TableChanged();
    for (b2Body* body = I.world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= kPhysicsLayerCount || b >= kPhysicsLayerCount) return false;
    return (impl_->matrix[static_cast<std::size_t>(a)] >> b & 1u) != 0;
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    if (layer < 0 || layer >= kPhysicsLayerCount) return 0;
    return impl_->matrix[static_cast<std::size_t>(layer)];
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::triggerPairCount() const { return impl_->pairs.size(); }
int64_t PhysicsWorld::hullSearchCount() const { return impl_->hullSearches; }

}  // namespace rb
