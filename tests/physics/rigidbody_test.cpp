// Rigid bodies: impulses and torque, body type switching, and the transform <-> body sync.
#include <cmath>

#include "physics_fixture.h"

namespace {

using rb::ForceMode2D;
using rb::RigidbodyType2D;
using rb::Vec2;
using rbtest::PhysicsTest;

constexpr float kDt = 1.0f / 60.0f;

TEST_F(PhysicsTest, ImpulseAndForceChangeVelocityByMass) {
    auto* g = Object("piece", {0, 0});
    Circle(g, 0.5f, false);
    auto* body = Body(g, RigidbodyType2D::Dynamic);
    body->SetMass(2);
    Step();
    body->AddForce({4, -2}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);  // at once: impulse / mass
    EXPECT_NEAR(body->velocity().y, -1.0f, 1e-5f);
    Step(60);
    EXPECT_NEAR(g->position().x, 2.0f, 0.01f);  // a second later, no drag
    EXPECT_NEAR(body->position().x, g->position().x, 1e-6f);

    body->SetVelocity({0, 0});
    body->AddForce({6, 0});  // a force acts over one step only
    Step();
    EXPECT_NEAR(body->velocity().x, 6.0f / 2.0f * kDt, 1e-5f);
    Step();
    EXPECT_NEAR(body->velocity().x, 6.0f / 2.0f * kDt, 1e-5f);
}

TEST_F(PhysicsTest, TorqueTurnsTheBodyAndItsObject) {
    auto* g = Object("piece", {0, 0});
    Circle(g, 0.5f, false);
    auto* body = Body(g, RigidbodyType2D::Dynamic);
    body->SetAngularDrag(0);
    Step();
    // A disc of mass 1 and radius 0.5: I = m r^2 / 2.
    ASSERT_NEAR(body->inertia(), 0.125f, 1e-5f);
    body->AddTorque(0.125f, ForceMode2D::Impulse);
    EXPECT_NEAR(body->angularVelocity(), rb::kRad2Deg, 1e-3f);  // 1 rad/s
    Step(30);
    EXPECT_NEAR(g->rotation(), 0.5f * rb::kRad2Deg, 0.05f);

    body->SetAngularVelocity(0);
    body->AddTorque(1.0f);  // continuous: one step's worth
    Step();
    EXPECT_NEAR(body->angularVelocity(), 1.0f / 0.125f * kDt * rb::kRad2Deg, 1e-2f);
}

TEST_F(PhysicsTest, MassStaysAsSetWhateverTheShape) {
    auto* g = Object("piece", {0, 0});
    auto* body = Body(g, RigidbodyType2D::Dynamic);
    Step();
    EXPECT_NEAR(body->inertia(), 0.125f, 1e-6f);  // no shape yet: a disc of diameter 1
    Box(g, {4, 4}, false);
    body->AddForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-5f);
    // Growing the object grows the shape but not the mass; the inertia follows the shape.
    const float inertia = body->inertia();
    g->SetLocalScale({2, 2, 1});
    Step();
    EXPECT_NEAR(body->inertia(), inertia * 4, inertia * 1e-3f);
    body->SetVelocity({0, 0});
    body->AddForce({3, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicKeepsItsVelocityAndIgnoresForces) {
    auto* g = Object("piece", {0, 0});
    Circle(g, 0.5f, false);
    auto* body = Body(g, RigidbodyType2D::Dynamic);
    Step();
    world().SetGravity({0, -10});
    body->SetVelocity({3, 0});
    body->SetIsKinematic(true);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-6f);
    body->AddForce({0, 50}, ForceMode2D::Impulse);
    body->AddTorque(5, ForceMode2D::Impulse);
    Step(60);
    // No gravity, no impulse: straight on at 3 units a second.
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body->angularVelocity(), 0.0f, 1e-6f);
    EXPECT_NEAR(g->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(g->position().y, 0.0f, 1e-6f);

    // Dynamic again: it starts from the kinematic velocity and falls from there.
    body->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-6f);
    Step(30);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -5.0f, 0.05f);
    body->AddForce({0, 10}, ForceMode2D::Impulse);  // mass 1
    EXPECT_NEAR(body->velocity().y, 5.0f, 0.05f);
}

TEST_F(PhysicsTest, SettingsMadeBeforeTheBodyExistsAreApplied) {
    // A template builder sets everything before Awake/OnEnable; an explosion piece starts
    // kinematic and not simulated, then is thrown.
    rb::GameObject* g = nullptr;
    rb::Rigidbody2D* body = nullptr;
    {
        rb::Scene::Construction guard(engine.scene());
        g = Object("piece", {1, 1});
        Circle(g, 0.25f, false);
        body = g->AddComponent<rb::Rigidbody2D>();
        body->SetIsKinematic(true);
        body->SetSimulated(false);
        body->SetVelocity({5, 0});
        EXPECT_FALSE(body->inWorld());
    }
    ASSERT_TRUE(body->inWorld());
    Step(10);
    EXPECT_EQ(g->position().x, 1.0f);  // not simulated: it does not move
    EXPECT_EQ(rb::Physics2D::OverlapPoint({1, 1}), nullptr);
    body->AddForce({1, 0}, ForceMode2D::Impulse);  // ignored while not simulated
    body->SetBodyType(RigidbodyType2D::Dynamic);
    body->SetSimulated(true);
    body->SetVelocity({0, 0});
    body->AddForce({0, 2}, ForceMode2D::Impulse);
    Step(30);
    EXPECT_NEAR(g->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(g->position().y, 2.0f, 0.01f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    auto* g = Object("piece", {0, 0});
    g->SetPosition({0, 0, 4});  // depth is the object's business
    Circle(g, 0.5f, false);
    auto* body = Body(g, RigidbodyType2D::Dynamic);
    body->SetVelocity({6, 0});
    Step(10);
    EXPECT_NEAR(g->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(g->position().z, 4.0f);
    g->SetPosition({-5, 3, 4});
    g->SetRotation(90);
    Step();
    EXPECT_NEAR(body->position().x, -5.0f + 0.1f, 1e-4f);
    EXPECT_NEAR(body->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body->rotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 6.0f, 1e-5f);
    EXPECT_NEAR(g->position().x, -4.9f, 1e-4f);
    // A parent moving takes the body along too.
    auto* parent = Object("parent", {0, 0});
    g->SetParent(parent);
    body->SetVelocity({0, 0});
    Step();
    const Vec2 before = body->position();
    parent->SetPosition({10, 0, 0});
    Step();
    EXPECT_NEAR(body->position().x, before.x + 10, 1e-3f);
}

TEST_F(PhysicsTest, WriteBackIsNotMistakenForATeleport) {
    // Were the pose written after a step read back as a teleport, the body would be woken every
    // step (and nudged by the rounding through its parent's transform), so it would never sleep.
    auto* parent = Object("parent", {0.3f, 0.7f});
    parent->SetRotation(33);
    parent->SetLocalScale({1.7f, 1.7f, 1});
    auto* g = engine.scene().CreateObject("piece", parent);
    g->SetLocalPosition({0.123f, 0.456f, 0});
    Circle(g, 0.2f, false);
    auto* body = Body(g, RigidbodyType2D::Dynamic);
    body->SetDrag(4);
    body->SetVelocity({1, 0.5f});
    Step(240);
    EXPECT_FALSE(body->IsAwake());
    const Vec2 rest = body->position();
    EXPECT_NEAR(g->position().x, rest.x, 1e-4f);
    EXPECT_NEAR(g->position().y, rest.y, 1e-4f);
    Step(60);
    EXPECT_EQ(body->position().x, rest.x);
    EXPECT_EQ(body->position().y, rest.y);
    // A real teleport wakes it.
    g->SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(body->IsAwake());
    EXPECT_NEAR(body->position().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, ColliderWithoutBodyFollowsItsTransformAndBodyRemovalFallsBackToStatic) {
    auto* g = Object("rock", {0, 0});
    auto* collider = Circle(g, 0.5f, false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    g->SetPosition({4, 0, 0});
    EXPECT_EQ(rb::Physics2D::OverlapPoint({4, 0}), collider);  // seen at once, before a step
    EXPECT_EQ(rb::Physics2D::OverlapPoint({0, 0}), nullptr);

    auto* body = Body(g, RigidbodyType2D::Dynamic);
    EXPECT_EQ(collider->attachedRigidbody(), body);
    body->SetVelocity({0, 6});
    Step(10);
    EXPECT_NEAR(g->position().y, 1.0f, 1e-4f);
    body->SetEnabled(false);  // the collider stays, now static where the body left it
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    Step(10);
    EXPECT_NEAR(g->position().y, 1.0f, 1e-4f);
    EXPECT_EQ(rb::Physics2D::OverlapPoint({4, 1}), collider);
    body->SetEnabled(true);  // and rides it again, with the velocity it had
    EXPECT_EQ(collider->attachedRigidbody(), body);
    Step(10);
    EXPECT_NEAR(g->position().y, 2.0f, 1e-3f);
}

}  // namespace
