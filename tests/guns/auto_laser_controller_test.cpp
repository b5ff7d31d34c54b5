// The side guns: the turning rule, target choice among visible meteors, following a meteor,
// resting when there is none, converging on the main beam, and the take per tick.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "economy/upgrade_manager.h"
#include "frame/safety_action.h"
#include "frame/shared_economy_bonuses.h"
#include "guns/auto_gun_fixture.h"
#include "platform/tween/shortcuts.h"

namespace rb::game::auto_gun_test {
namespace {

// --- the turning rule, on its own ---

// The blend of two rotations about z by t, computed the long way: unit quaternions, the short
// way round, normalised.
float ReferenceBlend(float from, float to, float t) {
    const double a = from * std::numbers::pi / 360.0, b = to * std::numbers::pi / 360.0;
    double bw = std::cos(b), bz = std::sin(b);
    if (std::cos(a) * bw + std::sin(a) * bz < 0) bw = -bw, bz = -bz;
    const double w = std::cos(a) * (1 - t) + bw * t, z = std::sin(a) * (1 - t) + bz * t;
    return static_cast<float>(2 * std::atan2(z, w) * 180.0 / std::numbers::pi);
}

TEST(AutoGunTurning, BlendTakesTheShortWayAndLandsOnTheTargetAtOne) {
    struct Case {
        float from, to, t;
    };
    const Case cases[] = {
        {0, 90, 0.25f},      // a quarter of the way in quaternion space: about 21.6 degrees
        {350, 10, 0.5f},     // across 0, not the long way round through 180
        {-170, 170, 0.5f},   // across 180
        {-22, 40, 1.0f},     // all the way
        {30, -60, 0.0f},     // not at all
        {120, -100, 0.25f},  // 140 degrees the short way
    };
    for (const Case& c : cases) {
        const float got = AutoLaserController::BlendRotation(c.from, c.to, c.t);
        EXPECT_LT(AngleGap(got, ReferenceBlend(c.from, c.to, c.t)), 1e-3f) << c.from << " -> " << c.to << " by " << c.t;
    }
    EXPECT_NEAR(AutoLaserController::BlendRotation(0, 90, 0.25f), 21.6f, 0.1f);
    EXPECT_LT(AngleGap(AutoLaserController::BlendRotation(350, 10, 0.5f), 0), 1e-3f);
    // Fractions beyond 1 are the target, not an overshoot.
    EXPECT_LT(AngleGap(AutoLaserController::BlendRotation(0, 50, 3.0f), 50), 1e-3f);
}

TEST(AutoGunTurning, ArrivalIsWithinTwoDegreesReadAsZeroTo360) {
    struct Case {
        float rotation, angle;
        bool arrived;
    };
    // The aim angle runs from about -272 to 92 (atan2 minus 90, plus a correction); the gun's
    // rotation is read as 0..360, so a gun pointing down-left at 270 has arrived at -90.
    const Case cases[] = {
        {0, 0, true},      {1.9f, 0, true},   {2.5f, 0, false},  {-90, -90, true},   {270, -90, true},
        {358.5f, 0, true}, {359, -1.5f, true}, {357, 0, false},  {-45, 313, true},  {90, 91.9f, true},
        {90, 92.5f, false}, {180, -178, true}, {180, -175, false}, {-1, 359.5f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoLaserController::HasArrived(c.rotation, c.angle), c.arrived) << c.rotation << " vs " << c.angle;
}

// --- in the game scene ---

TEST_F(AutoGunTest, WithNoMeteorAGunSwitchesItsBeamOffAndTurnsBackToRestOverPointSevenSeconds) {
    ASSERT_TRUE(Current().empty());
    GameObject& gun = left->gameObject();
    const float rest = left->restRotation();
    gun.SetLocalRotation(rest + 50);
    left->SetMainTarget(false);  // beam on, choosing its own targets again
    ASSERT_TRUE(Beam(left)->enabledBeam());

    left->SetTarget();
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(Beam(left)->enabledBeam());
    EXPECT_EQ(left->TargetMeteor(), nullptr);
    EXPECT_TRUE(tw::IsTweening(TweenId("Rotate", gun.GetInstanceID())));
    StepSeconds(0.35f);
    EXPECT_GT(AngleGap(gun.localRotation(), rest), 1.0f);  // on the way
    StepSeconds(0.4f);
    EXPECT_LT(AngleGap(gun.localRotation(), rest), 1e-3f);
    EXPECT_FALSE(tw::IsTweening(TweenId("Rotate", gun.GetInstanceID())));
}

TEST_F(AutoGunTest, GunsChooseOnlyVisibleMeteorsAndLockOntoThem) {
    // One meteor still outside the view (not yet seen), one on screen.
    MeteorController* outside = Spawn(TypeMeteorit::big, meteor_test::kOffRight);
    MeteorController* seen = SpawnVisible(TypeMeteorit::midle, {1.5f, 2.5f, 0});
    ASSERT_TRUE(seen->isVisible);
    ASSERT_FALSE(outside->isVisible);

    for (AutoLaserController* gun : {left, right}) {
        EXPECT_EQ(gun->TargetMeteor(), seen);
        EXPECT_TRUE(gun->isEnabled());
        EXPECT_TRUE(Beam(gun)->enabledBeam());
    }
    // A quarter of the way per frame: locked on within a second, pointing at the meteor.
    StepSeconds(1.0f);
    for (AutoLaserController* gun : {left, right}) {
        EXPECT_FALSE(gun->isMoveToTarget);
        EXPECT_LT(AngleGap(gun->gameObject().rotation(), AimRotation(gun->gameObject().position(), Where(seen), 0)), 0.5f);
        EXPECT_EQ(Link(gun)->Meteor.Get(), seen);  // the beam rests on it and mines it
    }
}

TEST_F(AutoGunTest, ALockedGunFollowsItsMeteorAsItMoves) {
    MeteorController* m = SpawnVisible(TypeMeteorit::big, {2.0f, 4.0f, 0});
    StepSeconds(1.0f);
    ASSERT_EQ(left->TargetMeteor(), m);
    m->root()->SetPosition({-2.5f, 1.5f, 0});
    StepSeconds(0.5f);
    EXPECT_LT(AngleGap(left->gameObject().rotation(), AimRotation(left->gameObject().position(), Where(m), 0)), 0.5f);
    EXPECT_EQ(left->TargetMeteor(), m);
}

TEST_F(AutoGunTest, WhileTurningAGunIgnoresTheMeteorsItsBeamSweepsAcross) {
    MeteorController* chosen = SpawnVisible(TypeMeteorit::big, {3.0f, 5.0f, 0});
    ASSERT_EQ(left->TargetMeteor(), chosen);
    ASSERT_TRUE(left->isMoveToTarget);
    MeteorController* swept = Spawn(TypeMeteorit::minis, {-3.0f, 1.0f, 0});
    left->SetTargetMeteor(swept);  // what the link reports when the beam crosses it
    EXPECT_EQ(left->TargetMeteor(), chosen);

    StepSeconds(1.0f);  // arrived
    ASSERT_FALSE(left->isMoveToTarget);
    left->SetTargetMeteor(swept);
    EXPECT_EQ(left->TargetMeteor(), swept);
}

TEST_F(AutoGunTest, AGunWhoseMeteorIsDestroyedPicksAnotherOne) {
    MeteorController* first = SpawnVisible(TypeMeteorit::big, {-2.0f, 4.0f, 0});
    StepSeconds(1.0f);
    MeteorController* second = SpawnVisible(TypeMeteorit::midle, {2.5f, 2.0f, 0});
    ASSERT_EQ(left->TargetMeteor(), first);  // a locked gun keeps its meteor
    first->DisableMeteor();
    StepFrames(1);
    EXPECT_EQ(left->TargetMeteor(), second);
    EXPECT_TRUE(left->isEnabled());
}

TEST_F(AutoGunTest, WhileTheMainGunFiresBothSideGunsAimAtItsBeamEndAndReturnAfter) {
    MeteorController* m = SpawnVisible(TypeMeteorit::big, {3.0f, 5.0f, 0});
    StepSeconds(1.0f);
    mainLaser->gameObject().SetRotation(20);  // the player aims up-left
    mainLaser->OnLaser(false);
    StepFrames(2);  // the beam has cast and placed its end; the side guns snap to it
    GameObject* end = mainLaser->UpLaser.Get();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(left->isAutomation());
    EXPECT_FALSE(right->isAutomation());
    // The left gun aims 0.45 degrees to one side of the end, the right gun to the other.
    EXPECT_LT(AngleGap(left->gameObject().rotation(), AimRotation(left->gameObject().position(), end->position(), 0.45f)), 0.05f);
    EXPECT_LT(AngleGap(right->gameObject().rotation(), AimRotation(right->gameObject().position(), end->position(), -0.45f)), 0.05f);
    EXPECT_TRUE(Beam(left)->enabledBeam());

    mainLaser->OffLaser(false);
    EXPECT_TRUE(left->isAutomation());
    StepSeconds(1.0f);
    EXPECT_EQ(left->TargetMeteor(), m);  // its earlier meteor, still there
    EXPECT_LT(AngleGap(left->gameObject().rotation(), AimRotation(left->gameObject().position(), Where(m), 0)), 0.5f);
}

TEST_F(AutoGunTest, SideGunsTakeHalfTheMainGunsPowerTruncatedAndAMainGunEntryKeepsItsDefault) {
    // A main gun of 7 (the scene's manager at level 0, with another base), announced as a
    // purchase announces it.
    UpgradeManager* upgrades = UpgradeManager::Single();
    upgrades->GunMainParamDefault = 7;
    SafetyAction::SafeInvoke(upgrades->UpradeChange);
    EXPECT_EQ(Link(left)->CountToGet, 3);
    EXPECT_EQ(Link(right)->CountToGet, 3);

    MiningData* link = nullptr;
    {
        Scene::Construction building(scene());
        GameObject* odd = scene().CreateObject("OddGun");
        link = scene().CreateObject("OddLink", odd)->AddComponent<MiningData>();
        auto* gun = odd->AddComponent<AutoLaserController>();
        gun->CurrentGun = Guns::MainGun;
        gun->MiningGetData = link;
        link->SetEconomy(Link(left)->economy());
    }
    SafetyAction::SafeInvoke(upgrades->UpradeChange);
    EXPECT_EQ(link->CountToGet, 100);
}

}  // namespace
}  // namespace rb::game::auto_gun_test
