// The main gun: aiming limits, switching on and off, the rest pose, auto mining's hold on it
// and the take per tick.
#include "economy/upgrade_manager.h"
#include "ads/ads_bonus_controller.h"
#include "frame/safety_action.h"
#include "frame/update_manager.h"
#include "guns/gun_fixture.h"
#include "guns/main_auto_laser_controller.h"
#include "platform/tween/shortcuts.h"

namespace rb::game::gun_test {
namespace {

class MainGunTest : public GunTest {
protected:
    MainAutoLaserController* autoAim() { return gun()->MainAuto.Get(); }
    // The auto aiming is on while it holds its late-frame subscription.
    std::size_t lateSubscriptions() const { return UpdateManager::LateUpdateThis.Count(); }
    Vec3 g() { return gunObject(kMainGunName)->position(); }
    float rotation() { return DeltaAngle(0, gunObject(kMainGunName)->rotation()); }
    void SetAuto(bool on) {
        AdsBonusController::StatusBonusAutoMining = on;
        AdsBonusController::AutoMiningActionOn();
    }
};

TEST_F(MainGunTest, AimStaysWithinSixtyDegreesOfUpAndAboveTheGun) {
    struct Case {
        Vec3 offset;  // from the gun
        float rotation;
    };
    const Case cases[] = {
        {{0, 8, 0}, 0},         // straight up
        {{50, 0, 0}, -60},      // far right at the gun's height: 30 degrees
        {{-50, 0, 0}, 60},      // far left: 150 degrees
        {{3.2f, -4, 0}, -45},   // below the gun: aims 3.2 units above it, at the touch's x
        {{-3.2f, 3.2f, 0}, 45},
        {{-1, 10, 0}, 5.7106f},
        {{8, 1, 0}, -60},       // below 3.2 units up and far right: still limited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        gun()->ChangeRotation(g() + c.offset);
        EXPECT_NEAR(rotation(), c.rotation, 1e-3f);
    }

    // Through the finger, at the screen's right edge level with the gun: the aim point is
    // lifted to 3.2 units above the gun, short of the 30-degree limit.
    const Vec3 edge = g() + Vec3{4.5f, 0, 0};
    AimAt(edge);
    EXPECT_TRUE(gun()->Enable);
    EXPECT_NEAR(rotation(), std::atan2(3.2f, 4.5f) * kRad2Deg - 90, 1e-2f);
    MoveTo(ScreenOf(g() + Vec3{-4.5f, 8, 0}));
    EXPECT_NEAR(rotation(), std::atan2(8.0f, -4.5f) * kRad2Deg - 90, 1e-2f);
    Release();
}

TEST_F(MainGunTest, SwitchingOnOrOffASecondTimeChangesNothing) {
    // (The side guns following this beam meanwhile is the automatic guns' test.)
    LuchController* beam = gun()->Luch.Get();
    gun()->OnLaser(false);
    gun()->OnLaser(false);
    EXPECT_TRUE(gun()->Enable);
    EXPECT_TRUE(beam->enabledBeam());
    EXPECT_EQ(gun()->UpLaser.Get(), beam->_upBase.Get());
    gun()->OffLaser(false);
    gun()->OffLaser(true);
    EXPECT_FALSE(gun()->Enable);
    EXPECT_FALSE(beam->enabledBeam());
}

TEST_F(MainGunTest, OffAndOnAgainStopsTheReturnToRest) {
    gun()->ChangeRotation(g() + Vec3{50, 0, 0});
    gun()->OnLaser(false);
    gun()->OffLaser(false);
    EXPECT_TRUE(tw::IsTweening(TweenId("RotateMain", gunObject(kMainGunName)->GetInstanceID())));
    StepSeconds(0.3f);
    const float halfway = rotation();
    EXPECT_GT(halfway, -60);
    EXPECT_LT(halfway, 0);
    gun()->OnLaser(false);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rotation(), halfway);

    // Left alone, it goes all the way back in 0.7 s.
    gun()->OffLaser(false);
    StepSeconds(0.75f);
    EXPECT_NEAR(rotation(), gun()->restRotation(), 1e-4f);
}

TEST_F(MainGunTest, AutoMiningWithATargetKeepsTheGunFromThePlayer) {
    ASSERT_NE(autoAim(), nullptr);
    const std::size_t off = lateSubscriptions();
    SetAuto(true);
    EXPECT_EQ(lateSubscriptions(), off + 1);
    // The meteor coming into view is the auto aiming's target, and it switches the gun on.
    MeteorController* target = SpawnVisible(TypeMeteorit::minis, {0, 3, 0});
    ASSERT_EQ(autoAim()->TargetMeteor(), target);
    EXPECT_TRUE(gun()->Enable);
    gun()->OffLaser(false);  // the player lifting a finger
    EXPECT_TRUE(gun()->Enable);
    gun()->OffLaser(true);   // the auto aiming letting go
    EXPECT_FALSE(gun()->Enable);
    gun()->OnLaser(false);
    EXPECT_FALSE(gun()->Enable);

    // Without a target the player's touch works as ever.
    autoAim()->isMoveToTarget = false;
    autoAim()->SetTargetMeteor(nullptr);
    gun()->OnLaser(false);
    EXPECT_TRUE(gun()->Enable);
    gun()->OffLaser(false);
    EXPECT_FALSE(gun()->Enable);
}

TEST_F(MainGunTest, AutoMiningSwitchedOffWhileAimingWaitsForTheFinger) {
    SetAuto(true);
    AimAt({1, 3, 0});
    ASSERT_TRUE(gun()->Enable);
    const std::size_t on = lateSubscriptions();
    SetAuto(false);
    EXPECT_EQ(lateSubscriptions(), on - 1);
    EXPECT_TRUE(gun()->Enable);
    Release();
    StepFrames(1);
    EXPECT_FALSE(gun()->Enable);

    // Not aiming: switching auto mining off switches the gun off at once.
    SetAuto(true);
    gun()->OnLaser(true);
    SetAuto(false);
    EXPECT_FALSE(gun()->Enable);
}

TEST_F(MainGunTest, TakePerTickFollowsTheMainGunUpgrade) {
    // The scene's manager at level 0 with other bases, each announced as a purchase announces it.
    UpgradeManager* upgrades = UpgradeManager::Single();
    upgrades->GunMainParamDefault = 37.9f;
    SafetyAction::SafeInvoke(upgrades->UpradeChange);
    EXPECT_EQ(mainLink()->CountToGet, 37);
    upgrades->GunMainParamDefault = 3.0e10f;  // beyond a 32-bit take: saturates
    SafetyAction::SafeInvoke(upgrades->UpradeChange);
    EXPECT_EQ(mainLink()->CountToGet, INT32_MAX);
}

}  // namespace
}  // namespace rb::game::gun_test
