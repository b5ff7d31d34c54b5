#pragma once
// Rigidbody2D: puts its object under the physics simulation. The colliders on the same object
// move with it and give it its shape; its mass is set here (default 1), not taken from the
// shapes' areas, and the shapes only spread it out into a moment of inertia (a body without
// shapes turns like a disc of diameter 1).
//
// Body types: Dynamic bodies respond to forces, impulses, gravity and collisions. Kinematic
// bodies move at the velocity they are given and ignore forces, impulses and gravity. Switching
// between the two keeps the current velocity and angular velocity: a dynamic body made kinematic
// carries on at the same speed, and one made dynamic again starts from its kinematic velocity.
// Static bodies do not move at all (their velocity is zeroed).
//
// Pose: each fixed step the body is teleported to its object's transform if that was changed
// since the last step (by game code, a tween, a parent); after the step the object takes the
// body's new position (x, y; z is kept) and rotation.
//
// Units: positions in world units, angles and angular velocity in degrees (counter-clockwise),
// torques and angular impulses in the simulation's own units (radians).
//
// Every setting can be set before the body enters the world (in a template builder); it is
// applied when the component is enabled. Forces and impulses need the body to be in the world
// and simulated, and are ignored otherwise.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rb {

class PhysicsWorld;

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return settings_.type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return settings_.type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // A body that is not simulated stays where it is, touches nothing and is not hit by queries;
    // its colliders' trigger pairs end at the next step.
    bool simulated() const { return settings_.simulated; }
    void SetSimulated(bool simulated);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // Force: applied over the next step. Impulse: changes the velocity at once by impulse / mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Force: torque applied over the next step. Impulse: changes the angular velocity at once by
    // impulse / inertia (in radians per second).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float mass() const { return settings_.mass; }
    void SetMass(float mass);          // clamped to at least 0.0001
    float inertia() const;             // about the centre of mass
    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // The body's pose as the simulation sees it (the object's own pose while not in the world).
    Vec2 position() const;
    float rotation() const;  // degrees
    bool inWorld() const { return slot_ >= 0; }
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        bool simulated = true;
        bool freezeRotation = false;
        Vec2 velocity{};
        float angularVelocity = 0;  // degrees per second
        float mass = 1;
        float gravityScale = 1;
        float drag = 0;
        float angularDrag = 0.05f;
    };
    Settings settings_;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace rb
