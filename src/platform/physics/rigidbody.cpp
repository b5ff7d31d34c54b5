/*
 * Keeps a rigid body's settings and passes changes on to its Box2D body while one exists. Most
 * setters store the value first and then forward it, so they also work while the component is in
 * no world; forces and torques are not stored and need a live body. Some bodies are marked own in
 * their BodyRec and are stepped outside Box2D's solver, so changes to type, simulation, velocity
 * and rotation freezing must keep that record in step. Angles are degrees here and radians in
 * Box2D.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world_impl.h"

namespace rb {

namespace {

// NaN fails v > 0, so NaN, infinity and negative values all become 0.
float NonNegative(float v) { return v > 0 && std::isfinite(v) ? v : 0; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

using Impl = PhysicsWorld::Impl;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

// Uses world_ and not Get(), which would create a world if there were none.
void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == settings_.type) return;
    settings_.type = type;
    if (b2Body* body = Impl::BodyOf(*this)) {
        Impl& I = *world_->impl_;
        I.TableChanged();
        I.HandBack(I.Rec(*this));
        // Box2D keeps the velocities across dynamic <-> kinematic; static zeroes them.
        body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody);
        // SetType makes Box2D recompute the mass from the fixtures, so the mass from the settings
        // has to be applied again afterwards.
        I.ApplyMass(*this);
        I.TakeOverIfFree(I.Rec(*this));  // SetType has just restarted Box2D's sleep timer
    }
    // Done with or without a body, so that velocity() does not report an old speed once the body
    // is gone.
    if (type == RigidbodyType2D::Static) {
        settings_.velocity = {};
        settings_.angularVelocity = 0;
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    settings_.simulated = simulated;
    if (b2Body* body = Impl::BodyOf(*this)) {
        world_->impl_->TableChanged();
        // An own body is already disabled in Box2D, so switching it off needs no call here;
        // FixedStep looks at simulated() instead.
        if (!world_->impl_->Rec(*this).own) {
            body->SetEnabled(simulated);
        } else if (simulated) {
            // Ours stays out of the solver; the world still hears of it as of any body switched on.
            body->SetEnabled(true);
            // Left enabled, the body could be moved by Box2D's step as well as by StepOwnBodies.
            body->SetEnabled(false);
        }
    }
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* body = Impl::BodyOf(*this)) return physics::FromB2(body->GetLinearVelocity());
    return settings_.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // A NaN or infinite velocity would spread into the position at the next step, so the old value
    // is kept.
    if (!Finite(v) || settings_.type == RigidbodyType2D::Static) return;
    settings_.velocity = v;
    if (b2Body* body = Impl::BodyOf(*this)) {
        const b2Vec2 bv = physics::ToB2(v);
        body->SetLinearVelocity(bv);
        if (b2Dot(bv, bv) > 0) Impl::Woken(world_->impl_->Rec(*this));  // as SetLinearVelocity wakes
    }
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* body = Impl::BodyOf(*this)) return body->GetAngularVelocity() * kRad2Deg;
    return settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || settings_.type == RigidbodyType2D::Static) return;
    settings_.angularVelocity = degreesPerSecond;
    if (b2Body* body = Impl::BodyOf(*this)) {
        // 180 degrees per second becomes about 3.14 radians per second.
        const float w = degreesPerSecond * kDeg2Rad;
        body->SetAngularVelocity(w);
        if (w * w > 0) Impl::Woken(world_->impl_->Rec(*this));  // as SetAngularVelocity wakes
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = Impl::BodyOf(*this);
    if (!body || !settings_.simulated || !Finite(force)) return;
    // An impulse changes the velocity at once, by impulse / mass: 6 on a mass of 2 adds 3. A force
    // is gathered and acts over the next solver step. The true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
    else body->ApplyForceToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* body = Impl::BodyOf(*this);
    if (!body || !settings_.simulated || !std::isfinite(torque)) return;
    if (mode == ForceMode2D::Impulse) body->ApplyAngularImpulse(torque, true);
    else body->ApplyTorque(torque, true);
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses become 0.0001, and NaN or infinity becomes 1, so the stored mass
    // can be divided by.
    settings_.mass = std::isfinite(mass) ? std::max(mass, 0.0001f) : 1.0f;
    if (Impl::BodyOf(*this)) world_->impl_->ApplyMass(*this);
}

float Rigidbody2D::inertia() const {
    b2Body* body = Impl::BodyOf(*this);
    if (!body) return 0;
    // Box2D reports the inertia about the body origin.
    const b2Vec2 c = body->GetLocalCenter();
    // The parallel axis theorem takes it back to the centre of mass: a reported 20 with mass 2 and
    // a centre 3 units from the origin gives 20 - 2 * 9 = 2.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Negative scales pass and make the body rise against gravity; a non-finite one leaves the old
    // scale in place.
    if (!std::isfinite(scale)) return;
    settings_.gravityScale = scale;
    if (b2Body* body = Impl::BodyOf(*this)) body->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    settings_.drag = NonNegative(drag);
    if (b2Body* body = Impl::BodyOf(*this)) body->SetLinearDamping(settings_.drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    settings_.angularDrag = NonNegative(drag);
    if (b2Body* body = Impl::BodyOf(*this)) body->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    if (b2Body* body = Impl::BodyOf(*this)) {
        // Read before the call below overwrites the flag. Box2D resets the mass only when the flag
        // changes, and ApplyMass must then follow to restore the mass from the settings.
        const bool change = body->IsFixedRotation() != freeze;
        body->SetFixedRotation(freeze);
        world_->impl_->ApplyMass(*this);
        // Box2D's mass reset puts a kinematic body's centre on its origin.
        physics::BodyRec& rec = world_->impl_->Rec(*this);
        if (change && rec.own) rec.center = rec.position;
    }
}

Vec2 Rigidbody2D::position() const {
    // An own body's pose in Box2D may lag behind, so the pose is read through the record.
    if (Impl::BodyOf(*this)) return physics::FromB2(Impl::PositionOf(world_->impl_->Rec(*this)));
    return owner() ? gameObject().position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
    if (Impl::BodyOf(*this)) return Impl::AngleOf(world_->impl_->Rec(*this)) * kRad2Deg;
    return owner() ? gameObject().rotation() : 0;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = Impl::BodyOf(*this);
    return body && body->IsAwake();
}

}  // namespace rb
