// Colliders and bodies entering and leaving the world, their fixtures, and the transform sync.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::BodyRec;
using physics::ColliderOf;
using physics::ColliderRec;
using physics::kMinExtent;
using physics::ScaleOf;
using physics::UsablePolygon;

namespace {

b2BodyType BodyTypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

// Moves a body to its object's pose; false when it was there already. A body we move ourselves
// (own) is where its record says, not where its b2Body was last put.
bool Teleport(b2Body* body, const GameObject& go, const BodyRec* own = nullptr) {
    const Vec3 p = go.position();
    const float degrees = go.rotation();
    if (!physics::FinitePose(p, degrees)) return false;
    const b2Vec2 pos(p.x, p.y);
    const float angle = degrees * kDeg2Rad;
    const b2Vec2 now = own ? own->position : body->GetPosition();
    if (now == pos && (own ? own->angle : body->GetAngle()) == angle) return false;
    body->SetTransform(pos, angle);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    return true;
}

}  // namespace

// Welds points closer than Box2D would and checks that what is left has an area, so that Box2D's
// hull never collapses (it would substitute a unit box).
bool physics::UsablePolygon(std::vector<b2Vec2>& pts) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        bool unique = true;
        for (std::size_t j = 0; j < n; ++j)
            if (b2DistanceSquared(pts[i], pts[j]) < kMinExtent * kMinExtent) { unique = false; break; }
        if (unique) pts[n++] = pts[i];
    }
    pts.resize(n);
    return n >= 3 && physics::HasArea(pts);
}

b2FixtureDef PhysicsWorld::Impl::FixtureDef(const Collider2D& c, int layer) const {
    b2FixtureDef fd;
    fd.density = 1;  // the body's mass is set separately; density only spreads it out
    fd.friction = 0.4f;
    fd.restitution = 0;
    fd.isSensor = c.isTrigger();
    fd.filter.categoryBits = static_cast<uint16>(layer);
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return fd;
}

void PhysicsWorld::Impl::BuildFixtures(ColliderRec& rec) {
    const Collider2D& c = *rec.collider;
    const GameObject& go = c.gameObject();
    rec.scale = ScaleOf(go);
    rec.layer = physics::ClampLayer(go.layer());
    rec.syncedVersion = go.transformVersion();
    if (!rec.body) return;
    TableChanged();
    b2FixtureDef fd = FixtureDef(c, rec.layer);
    const Vec2 s = rec.scale;
    const b2Vec2 offset(c.offset().x * s.x, c.offset().y * s.y);
    switch (c.shape()) {
        case Collider2D::Shape::Circle: {
            const float r = static_cast<const CircleCollider2D&>(c).radius() * std::max(std::fabs(s.x), std::fabs(s.y));
            if (!(r > 0) || !std::isfinite(r)) return;
            b2CircleShape shape;
            shape.m_p = offset;
            shape.m_radius = r;
            fd.shape = &shape;
            rec.body->CreateFixture(&fd);
            return;
        }
        case Collider2D::Shape::Box: {
            const Vec2 size = static_cast<const BoxCollider2D&>(c).size();
            const float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
            if (!(hx >= kMinExtent && hy >= kMinExtent) || !std::isfinite(hx * hy)) return;
            b2PolygonShape shape;
            shape.SetAsBox(hx, hy, offset, 0);
            fd.shape = &shape;
            rec.body->CreateFixture(&fd);
            return;
        }
        case Collider2D::Shape::Polygon: {
            const physics::ConvexPieces& pieces = static_cast<const PolygonCollider2D&>(c).pieces();
            std::size_t at = 0;
            for (int count : pieces.counts) {
                scratchPoints.clear();
                for (int i = 0; i < count; ++i) {
                    Vec2 p = pieces.points[at + static_cast<std::size_t>(i)];
                    scratchPoints.emplace_back(p.x * s.x + offset.x, p.y * s.y + offset.y);
                }
                at += static_cast<std::size_t>(count);
                if (!UsablePolygon(scratchPoints)) continue;
                b2PolygonShape shape;
                ++hullSearches;
                shape.Set(scratchPoints.data(), static_cast<int32>(scratchPoints.size()));
                fd.shape = &shape;
                rec.body->CreateFixture(&fd);
            }
            return;
        }
    }
}

void PhysicsWorld::Impl::DestroyFixtures(ColliderRec& rec) {
    if (!rec.body) return;
    TableChanged();
    for (b2Fixture* f = rec.body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (ColliderOf(f) == rec.collider) rec.body->DestroyFixture(f);
        f = next;
    }
}

void PhysicsWorld::Impl::Refilter(ColliderRec& rec) {
    if (!rec.body) return;
    TableChanged();
    for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
        if (ColliderOf(f) != rec.collider) continue;
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = static_cast<uint16>(rec.layer);
        f->SetFilterData(filter);
    }
}

void PhysicsWorld::Impl::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = Rec(rb).body;
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    const float mass = rb.settings_.mass;
    if (md.mass > 0 && md.I > 0) {
        md.I *= mass / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0.125f * mass;  // a disc of diameter 1
    }
    md.mass = mass;
    body->SetMassData(&md);
}

void PhysicsWorld::Impl::Attach(ColliderRec& rec) {
    TableChanged();
    GameObject& go = rec.collider->gameObject();
    Rigidbody2D* rb = go.GetComponent<Rigidbody2D>();
    if (rb && rb->slot_ >= 0) {
        rec.rb = rb;
        rec.body = Rec(*rb).body;
        HandBack(Rec(*rb));  // Box2D moves bodies with fixtures
    } else {
        rec.rb = nullptr;
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec3 p = go.position();
        const float degrees = go.rotation();
        if (physics::FinitePose(p, degrees)) {
            def.position.Set(p.x, p.y);
            def.angle = degrees * kDeg2Rad;
        }
        rec.body = world.CreateBody(&def);
        TakePose(rec);
    }
    rec.boxStale = false;
    BuildFixtures(rec);
    MeasureReach(rec);
    if (rec.rb) ApplyMass(*rec.rb);
}

void PhysicsWorld::Impl::Detach(ColliderRec& rec) {
    TableChanged();
    if (rec.rb) {
        DestroyFixtures(rec);
        ApplyMass(*rec.rb);
    } else if (rec.body) {
        world.DestroyBody(rec.body);
    }
    rec.body = nullptr;
    rec.rb = nullptr;
    rec.boxStale = false;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.slot_ >= 0) return;
    Impl& I = *impl_;
    c.world_ = this;
    c.slot_ = static_cast<int>(I.colliders.size());
    I.colliders.push_back(ColliderRec{});
    ColliderRec& rec = I.colliders.back();
    rec.collider = &c;
    rec.go = &c.gameObject();
    I.Attach(rec);
    if (c.isTrigger()) {
        rec.triggerIndex = static_cast<int>(I.triggers.size());
        I.triggers.push_back(&c);
    }
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    if (c.slot_ < 0) return;
    Impl& I = *impl_;
    ColliderRec& rec = I.Rec(c);
    I.Detach(rec);
    if (rec.triggerIndex >= 0) {
        const auto ti = static_cast<std::size_t>(rec.triggerIndex);
        I.triggers[ti] = I.triggers.back();
        I.Rec(*I.triggers[ti]).triggerIndex = rec.triggerIndex;
        I.triggers.pop_back();
    }
    const auto slot = static_cast<std::size_t>(c.slot_);
    if (slot + 1 != I.colliders.size()) {
        I.colliders[slot] = I.colliders.back();
        I.colliders[slot].collider->slot_ = c.slot_;
    }
    I.colliders.pop_back();
    c.slot_ = -1;
    c.world_ = nullptr;
    // Out of the world first, so that exit handlers asking the world no longer see it.
    EndPairsOf(c, notify);
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
    if (c.slot_ < 0) return;
    Impl& I = *impl_;
    ColliderRec& rec = I.Rec(c);
    I.DestroyFixtures(rec);
    I.BuildFixtures(rec);
    I.MeasureReach(rec);
    if (rec.rb) I.ApplyMass(*rec.rb);
    // Only triggers' bodies may lag behind their poses.
    if (rec.boxStale && !c.isTrigger()) {
        I.boxChanged = true;
        rec.body->SetTransform(rec.xf.p, rec.angle);
        rec.boxStale = false;
    }
    if (c.isTrigger() && rec.triggerIndex < 0) {
        rec.triggerIndex = static_cast<int>(I.triggers.size());
        I.triggers.push_back(&c);
    } else if (!c.isTrigger() && rec.triggerIndex >= 0) {
        const auto ti = static_cast<std::size_t>(rec.triggerIndex);
        I.triggers[ti] = I.triggers.back();
        I.Rec(*I.triggers[ti]).triggerIndex = rec.triggerIndex;
        I.triggers.pop_back();
        rec.triggerIndex = -1;
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.slot_ >= 0) return;
    Impl& I = *impl_;
    GameObject& go = rb.gameObject();
    const Rigidbody2D::Settings& s = rb.settings_;
    b2BodyDef def;
    def.type = BodyTypeOf(s.type);
    const Vec3 p = go.position();
    const float degrees = go.rotation();
    if (physics::FinitePose(p, degrees)) {
        def.position.Set(p.x, p.y);
        def.angle = degrees * kDeg2Rad;
    }
    def.linearVelocity = physics::ToB2(s.velocity);
    def.angularVelocity = s.angularVelocity * kDeg2Rad;
    def.linearDamping = s.drag;
    def.angularDamping = s.angularDrag;
    def.gravityScale = s.gravityScale;
    def.fixedRotation = s.freezeRotation;
    def.enabled = s.simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);

    BodyRec rec;
    rec.rb = &rb;
    rec.go = &go;
    I.TableChanged();
    rec.body = I.world.CreateBody(&def);
    rec.syncedVersion = go.transformVersion();
    rec.writtenPosition = rec.body->GetPosition();
    rec.writtenAngle = rec.body->GetAngle();
    rb.world_ = this;
    rb.slot_ = static_cast<int>(I.bodies.size());
    I.bodies.push_back(rec);

    // The object's colliders leave their static bodies and ride on this one.
    const auto& comps = go.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(comps[i].get());
        if (!c || c->slot_ < 0) continue;
        ColliderRec& crec = I.Rec(*c);
        I.Detach(crec);
        I.Attach(crec);
    }
    I.ApplyMass(rb);
    I.TakeOverIfFree(I.Rec(rb));
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (rb.slot_ < 0) return;
    Impl& I = *impl_;
    BodyRec& rec = I.Rec(rb);
    // Kept for when the body comes back.
    rb.settings_.velocity = physics::FromB2(rec.body->GetLinearVelocity());
    rb.settings_.angularVelocity = rec.body->GetAngularVelocity() * kRad2Deg;
    // Its colliders lose their fixtures with the body; the next sync gives each a static body
    // (or they leave the world first, when the whole object is going away).
    for (ColliderRec& c : I.colliders)
        if (c.rb == &rb) {
            c.body = nullptr;
            c.rb = nullptr;
        }
    I.TableChanged();
    I.world.DestroyBody(rec.body);
    const auto slot = static_cast<std::size_t>(rb.slot_);
    if (slot + 1 != I.bodies.size()) {
        I.bodies[slot] = I.bodies.back();
        I.bodies[slot].rb->slot_ = rb.slot_;
    }
    I.bodies.pop_back();
    rb.slot_ = -1;
    rb.world_ = nullptr;
}

void PhysicsWorld::SyncTransforms() { SyncFor(kAllLayers, true); }

void PhysicsWorld::SyncFor(uint32_t layerMask, bool hitTriggers) {
    Impl& I = *impl_;
    const bool every = hitTriggers && layerMask == kAllLayers;
    for (BodyRec& rec : I.bodies) {
        const GameObject& go = *rec.go;
        const uint64_t v = go.transformVersion();
        if (v == rec.syncedVersion) continue;
        rec.syncedVersion = v;
        const bool moved = Teleport(rec.body, go, rec.own ? &rec : nullptr);
        if (moved && !rec.own) I.boxChanged = true;
        if (moved && rec.own) {
            rec.center = rec.body->GetWorldCenter();
            rec.position = rec.body->GetPosition();
            rec.angle = rec.body->GetAngle();
            Impl::Woken(rec);
        }
        rec.writtenPosition = Impl::PositionOf(rec);
        rec.writtenAngle = Impl::AngleOf(rec);
    }
    // Nothing below adds or removes colliders.
    for (ColliderRec *it = I.colliders.data(), *end = it + I.colliders.size(); it != end; ++it) {
        ColliderRec& rec = *it;
        if (!rec.body) {
            I.Attach(rec);
            continue;
        }
        const GameObject& go = *rec.go;
        // A trigger on a body of its own that the query cannot see waits for the next full sync:
        // nothing but our trigger pass and queries look at it (the contact filter keeps it out of
        // the solver), and they find the same overlaps wherever it was in between. The beams'
        // end caps move at every hit and would otherwise be followed again by each beam's ray
        // cast after it.
        if (!every && !rec.rb && rec.triggerIndex >= 0 &&
            (!hitTriggers || ((layerMask >> rec.layer & 1u) == 0 &&
                              (layerMask >> physics::ClampLayer(go.layer()) & 1u) == 0)))
            continue;
        const uint64_t v = go.transformVersion();
        if (v == rec.syncedVersion) continue;
        bool reshaped = false;
        if (ScaleOf(go) != rec.scale) {
            reshaped = I.Reshape(rec);
            if (!reshaped) {
                I.DestroyFixtures(rec);
                I.BuildFixtures(rec);
                if (rec.rb) I.ApplyMass(*rec.rb);
            }
            I.MeasureReach(rec);
        } else if (physics::ClampLayer(go.layer()) != rec.layer) {
            rec.layer = physics::ClampLayer(go.layer());
            I.Refilter(rec);
        }
        rec.syncedVersion = v;
        if (rec.rb) continue;
        // A shape changed in place needs its broad-phase box brought up to date, which a move
        // does anyway. A trigger's body waits until Box2D is asked (world_poses.cpp).
        if (!Impl::Follow(rec, go) && !reshaped) continue;
        if (rec.collider->isTrigger()) {
            rec.boxStale = true;
        } else {
            I.boxChanged = true;
            rec.body->SetTransform(rec.xf.p, rec.angle);
        }
    }
}

}  // namespace rb
