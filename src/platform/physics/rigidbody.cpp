#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/world_impl.h"

namespace rb {

namespace {

float NonNegative(float v) { return v > 0 && std::isfinite(v) ? v : 0; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

using Impl = PhysicsWorld::Impl;

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == settings_.type) return;
    settings_.type = type;
    if (b2Body* body = Impl::BodyOf(*this)) {
        // Box2D keeps the velocities across dynamic <-> kinematic; static zeroes them.
        body->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                           : b2_staticBody);
        world_->impl_->ApplyMass(*this);
    }
    if (type == RigidbodyType2D::Static) {
        settings_.velocity = {};
        settings_.angularVelocity = 0;
    }
}

void Rigidbody2D::SetSimulated(bool simulated) {
    settings_.simulated = simulated;
    if (b2Body* body = Impl::BodyOf(*this)) body->SetEnabled(simulated);
}

Vec2 Rigidbody2D::velocity() const {
    if (b2Body* body = Impl::BodyOf(*this)) return physics::FromB2(body->GetLinearVelocity());
    return settings_.velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v) || settings_.type == RigidbodyType2D::Static) return;
    settings_.velocity = v;
    if (b2Body* body = Impl::BodyOf(*this)) body->SetLinearVelocity(physics::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* body = Impl::BodyOf(*this)) return body->GetAngularVelocity() * kRad2Deg;
    return settings_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) || settings_.type == RigidbodyType2D::Static) return;
    settings_.angularVelocity = degreesPerSecond;
    if (b2Body* body = Impl::BodyOf(*this)) body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = Impl::BodyOf(*this);
    if (!body || !settings_.simulated || !Finite(force)) return;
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
    settings_.mass = std::isfinite(mass) ? std::max(mass, 0.0001f) : 1.0f;
    if (Impl::BodyOf(*this)) world_->impl_->ApplyMass(*this);
}

float Rigidbody2D::inertia() const {
    b2Body* body = Impl::BodyOf(*this);
    if (!body) return 0;
    // Box2D reports the inertia about the body origin.
    const b2Vec2 c = body->GetLocalCenter();
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetGravityScale(float scale) {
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
        body->SetFixedRotation(freeze);
        world_->impl_->ApplyMass(*this);
    }
}

Vec2 Rigidbody2D::position() const {
    if (b2Body* body = Impl::BodyOf(*this)) return physics::FromB2(body->GetPosition());
    return owner() ? gameObject().position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
    if (b2Body* body = Impl::BodyOf(*this)) return body->GetAngle() * kRad2Deg;
    return owner() ? gameObject().rotation() : 0;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* body = Impl::BodyOf(*this);
    return body && body->IsAwake();
}

}  // namespace rb
