// Trigger pairs: one enter and one exit per pair and side, whatever bodies carry the colliders,
// and ends delivered once when a side leaves the world.
#include "physics_fixture.h"

namespace {

using rb::RigidbodyType2D;
using rbtest::PhysicsTest;

TEST_F(PhysicsTest, BodyFlyingThroughStaticTriggerEntersAndExitsOnceOnBothSides) {
    auto* gate = Object("gate", {0, 0});
    Box(gate, {1, 1}, true);
    auto* gateLog = Listen(gate);
    Listen(gate);  // a second component on the same object hears everything too
    auto* ball = Object("ball", {-3, 0});
    Circle(ball, 0.25f, false);
    Body(ball, RigidbodyType2D::Dynamic)->SetVelocity({6, 0});  // 0.1 units a step
    Listen(ball);

    bool enteredNearEdge = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        if (log.size() == 3 && !enteredNearEdge) {
            // The overlap is seen on the step the ball reaches the box (edge -0.5, radius 0.25).
            enteredNearEdge = true;
            EXPECT_NEAR(gateLog->lastOtherPosition.x, -0.75f, 0.11f);
        }
    }
    const std::vector<std::string> expected = {"gate enter ball", "gate enter ball", "ball enter gate",
                                               "gate exit ball",  "gate exit ball",  "ball exit gate"};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(gateLog->lastOtherPosition.x, 0.75f, 0.11f);
    EXPECT_GT(ball->position().x, 2.5f);  // a trigger does not stop anything
    EXPECT_EQ(world().triggerPairCount(), 0u);
}

// Every kind of body on either side: a trigger pair reports as long as one side is a trigger.
struct PairCase {
    const char* name;
    bool movingHasBody;
    RigidbodyType2D movingType;
    bool movingTrigger;
    bool standingHasBody;
    RigidbodyType2D standingType;
    bool standingTrigger;
};

class EveryTriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(EveryTriggerPairTest, ReportsOnceEachWay) {
    const PairCase& p = GetParam();
    auto* mover = Object("mover", {-3, 0});
    Circle(mover, 0.4f, p.movingTrigger);
    if (p.movingHasBody) Body(mover, p.movingType);
    Listen(mover);
    // A polygon outline, as a meteor has.
    auto* stander = Object("stander", {0, 0});
    const rb::Vec2 outline[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.6f, 0.2f}, {0, 0.7f}, {-0.6f, 0.2f}};
    stander->AddComponent<rb::PolygonCollider2D>(outline)->SetIsTrigger(p.standingTrigger);
    if (p.standingHasBody) Body(stander, p.standingType);
    Listen(stander);

    // Moved by its transform, the way meteors fly.
    for (int i = 0; i <= 60; ++i) {
        mover->SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(Count("mover enter stander"), 1);
    EXPECT_EQ(Count("stander enter mover"), 1);
    EXPECT_EQ(Count("mover exit stander"), 1);
    EXPECT_EQ(Count("stander exit mover"), 1);
    EXPECT_EQ(log.size(), 4u);
}

constexpr auto kDyn = RigidbodyType2D::Dynamic;
constexpr auto kKin = RigidbodyType2D::Kinematic;
INSTANTIATE_TEST_SUITE_P(
    Bodies, EveryTriggerPairTest,
    ::testing::Values(PairCase{"StaticTriggerVsStaticTrigger", false, kDyn, true, false, kDyn, true},
                      PairCase{"StaticTriggerVsStaticSolid", false, kDyn, true, false, kDyn, false},
                      PairCase{"StaticSolidVsStaticTrigger", false, kDyn, false, false, kDyn, true},
                      PairCase{"KinematicTriggerVsStaticTrigger", true, kKin, true, false, kDyn, true},
                      PairCase{"KinematicTriggerVsKinematicSolid", true, kKin, true, true, kKin, false},
                      PairCase{"KinematicSolidVsStaticTrigger", true, kKin, false, false, kDyn, true},
                      PairCase{"DynamicTriggerVsDynamicTrigger", true, kDyn, true, true, kDyn, true},
                      PairCase{"DynamicSolidVsKinematicTrigger", true, kDyn, false, true, kKin, true},
                      PairCase{"StaticTriggerVsDynamicSolid", false, kDyn, true, true, kDyn, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// How a side leaves the world while the pair overlaps, and whether that side's own object can
// still hear the exit.
enum class Leave { DisableCollider, DeactivateObject, DeactivateParent, DestroyCollider, DestroyObject };

struct LeaveCase {
    const char* name;
    Leave how;
    bool leaverHearsExit;
    bool canComeBack;
};

class TriggerEndTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerEndTest, EndIsDeliveredOnceAndNeverToTheDestroyed) {
    const LeaveCase& p = GetParam();
    auto* beam = Object("beam", {0, 0});
    Circle(beam, 0.5f, true);
    Listen(beam);
    auto* parent = Object("parent", {0, 0});
    auto* meteor = engine.scene().CreateObject("meteor", parent);
    auto* collider = Box(meteor, {1, 1}, true);
    Listen(meteor);
    Step();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    switch (p.how) {
        case Leave::DisableCollider: collider->SetEnabled(false); break;
        case Leave::DeactivateObject: meteor->SetActive(false); break;
        case Leave::DeactivateParent: parent->SetActive(false); break;
        case Leave::DestroyCollider: rb::Destroy(collider); break;
        case Leave::DestroyObject: rb::Destroy(meteor); break;
    }
    Step(5);
    EXPECT_EQ(Count("beam exit meteor"), 1);
    EXPECT_EQ(Count("meteor exit beam"), p.leaverHearsExit ? 1 : 0);
    EXPECT_EQ(log.size(), p.leaverHearsExit ? 2u : 1u);
    EXPECT_EQ(world().triggerPairCount(), 0u);

    if (!p.canComeBack) return;
    log.clear();
    collider->SetEnabled(true);
    meteor->SetActive(true);
    parent->SetActive(true);
    Step(5);
    const std::vector<std::string> again = {"beam enter meteor", "meteor enter beam"};
    EXPECT_EQ(log, again);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, TriggerEndTest,
    ::testing::Values(LeaveCase{"DisableCollider", Leave::DisableCollider, true, true},
                      LeaveCase{"DeactivateObject", Leave::DeactivateObject, true, true},
                      LeaveCase{"DeactivateParent", Leave::DeactivateParent, true, true},
                      LeaveCase{"DestroyCollider", Leave::DestroyCollider, true, false},
                      LeaveCase{"DestroyObject", Leave::DestroyObject, false, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// A handler that switches a collider off the moment it is touched (as a meteor's collider is
// switched off once mined out): the side that heard the enter hears one exit, the other side
// hears nothing at all, and the pair does not come back while the collider is off.
class SwitchOffOnEnter : public rb::Component {
public:
    rb::Collider2D* target = nullptr;
    void OnTriggerEnter(rb::Collider2D&) override { target->SetEnabled(false); }
};

TEST_F(PhysicsTest, HandlerEndingThePairMidEnterGetsExitOnlyWhereEnterWent) {
    auto* beam = Object("beam", {0, 0});
    auto* beamCollider = Circle(beam, 0.5f, true);
    Listen(beam);
    auto* meteor = Object("meteor", {0.2f, 0});
    Circle(meteor, 0.5f, true);
    Listen(meteor);
    // The beam's collider is made first, so its object hears first.
    beam->AddComponent<SwitchOffOnEnter>()->target = beamCollider;
    Step(3);
    const std::vector<std::string> expected = {"beam enter meteor", "beam exit meteor"};
    EXPECT_EQ(log, expected);
}

TEST_F(PhysicsTest, TwoTriggersOnOneObjectPairSeparatelyWithAnother) {
    // A bonus carries several circle triggers; each makes its own pair.
    auto* bonus = Object("bonus", {0, 0});
    Circle(bonus, 0.3f, true)->SetOffset({-0.5f, 0});
    Circle(bonus, 0.3f, true)->SetOffset({0.5f, 0});
    Listen(bonus);
    auto* beam = Object("beam", {0, 0});
    Box(beam, {2, 0.2f}, true);
    Listen(beam);
    Step();
    EXPECT_EQ(Count("bonus enter beam"), 2);
    EXPECT_EQ(Count("beam enter bonus"), 2);
    EXPECT_EQ(world().triggerPairCount(), 2u);
}

TEST_F(PhysicsTest, TriggerOnAChildOfAMovingBodyIsTestedWhereTheBodyNowIs) {
    // The tip rides on a body; it must be tested at the body's new pose, not one step behind.
    auto* gun = Object("gun", {-3, 0});
    Body(gun, RigidbodyType2D::Kinematic)->SetVelocity({6, 0});
    auto* tip = engine.scene().CreateObject("tip", gun);
    tip->SetLocalPosition({0.5f, 0, 0});
    Circle(tip, 0.25f, true);
    auto* rock = Object("rock", {0, 0});
    Circle(rock, 0.5f, false);
    auto* rockLog = Listen(rock);
    for (int i = 0; i < 40 && log.empty(); ++i) Step();
    ASSERT_EQ(log.size(), 1u);
    // First overlap once the tip is past -0.75: after 18 steps it stands at -0.7.
    EXPECT_NEAR(rockLog->lastOtherPosition.x, -0.7f, 0.02f);
}

TEST_F(PhysicsTest, CollidersOfOneObjectNeverTriggerEachOther) {
    auto* g = Object("g", {0, 0});
    Circle(g, 1, true);
    Box(g, {1, 1}, true);
    Body(g, RigidbodyType2D::Kinematic);
    Listen(g);
    Step(3);
    EXPECT_TRUE(log.empty());
}

}  // namespace

// Triggers with nothing they could find are left out of the pass until the world changes; each
// change here makes a pair possible (or impossible) without anything moving.
TEST_F(PhysicsTest, ALeftOutTriggerLooksAgainWhenAPartnerBecomesPossible) {
    const int meteor = rb::PhysicsLayers::NameToLayer("Meteor");
    const int laser = rb::PhysicsLayers::NameToLayer("Laser");
    rb::Physics2D::IgnoreLayerCollision(meteor, meteor);
    rb::Physics2D::IgnoreLayerCollision(meteor, laser);
    rb::GameObject* cap = Object("cap", {0, 0}, laser);
    Circle(cap, 0.5f, true);
    rb::GameObject* rock = Object("rock", {0.2f, 0}, meteor);
    Circle(rock, 0.5f, true);
    Listen(rock);
    Step(2);
    EXPECT_TRUE(log.empty());

    // The matrix lets them touch.
    rb::Physics2D::IgnoreLayerCollision(meteor, laser, false);
    Step();
    EXPECT_EQ(Count("rock enter cap"), 1);

    // A second rock, newer than the first: only a meteor-meteor pair could be left to find, and
    // meteors do not touch; a solid stone on a layer rocks touch gives it one.
    rb::GameObject* other = Object("other", {-3, 5}, meteor);
    Circle(other, 0.5f, true);
    Listen(other);
    Step();
    rb::GameObject* stone = Object("stone", {-3, 5.3f}, 0);
    auto* stoneCollider = Circle(stone, 0.5f, false);
    Step();
    EXPECT_EQ(Count("other enter stone"), 1);
    // The stone becomes a trigger made after the rock: the rock still reports it.
    stoneCollider->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Count("other exit stone"), 0);

    // A rigidbody switched off and on again takes its trigger out and back in.
    log.clear();
    auto* body = Body(rock, rb::RigidbodyType2D::Kinematic);
    Step();
    body->SetSimulated(false);
    Step();
    EXPECT_EQ(Count("rock exit cap"), 1);
    body->SetSimulated(true);
    Step();
    EXPECT_EQ(Count("rock enter cap"), 1);
}
