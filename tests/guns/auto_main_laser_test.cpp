// Auto aiming of the main gun: switched on and off through the auto-mining switch, a bonus
// before any meteor, the player's own aim taking precedence and its last meteor remembered.
#include <gtest/gtest.h>

#include "ads/ads_bonus_controller.h"
#include "bonuses/bonus_class.h"
#include "bonuses/meteor_bonus_spawn_controller.h"
#include "guns/auto_gun_fixture.h"
#include "platform/input/scripted_touches.h"

namespace rb::game::auto_gun_test {
namespace {

class MainAutoTest : public AutoGunTest {
protected:
    void TearDown() override { TouchController::isTouch = false; }

    // A fire bonus out of its pool, held still where it is put (its component off: no flight;
    // contacts still reach it).
    BonusClass* MakeBonus(Vec3 at) {
        auto* bonuses = scene().FindObjectOfType<MeteorBonusSpawnController>();
        GameObject* root = VeskPoolObject::VeskPool::Spawn(bonuses->MeteorBonus[0], bonuses->ToParent.Get());
        root->SetPosition(at);
        auto* bonus = root->GetComponentInChildren<BonusClass>();
        bonus->SetEnabled(false);  // its flight stops with it
        return bonus;
    }
    float MainRotation() const { return mainLaser->gameObject().rotation(); }
    Vec3 MainPosition() const { return mainLaser->gameObject().position(); }

    // The player's finger on free screen, dragged far enough sideways to aim, and held.
    void StartAiming() {
        finger.Press({420, 1100}).MoveTo({480, 1100}, 3);
        PlayFinger();
    }
    void LiftFinger() {
        finger.Release();
        PlayFinger();
    }
    void PlayFinger() {
        while (finger.FeedFrame()) StepFrames(1);
        StepFrames(1);
    }

    ScriptedTouches finger{3};
};

TEST_F(MainAutoTest, SwitchedOnItTurnsTheMainGunTwoDegreesBesideAVisibleMeteorAndFires) {
    MeteorController* m = SpawnVisible(TypeMeteorit::big, {2.5f, 4.0f, 0});
    ASSERT_FALSE(mainLaser->Enable);
    FlipSwitch(true);
    EXPECT_TRUE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_TRUE(mainAuto->isEnabled());
    EXPECT_EQ(mainAuto->TargetMeteor(), m);
    EXPECT_TRUE(mainLaser->Enable);
    EXPECT_TRUE(mainAuto->isMoveToTarget);
    StepSeconds(1.0f);
    EXPECT_LT(AngleGap(MainRotation(), AimRotation(MainPosition(), Where(m), 2.0f)), 0.5f);
    EXPECT_FALSE(mainAuto->isMoveToTarget);

    FlipSwitch(false);  // the player is not aiming: the gun goes off
    EXPECT_FALSE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_FALSE(mainLaser->Enable);
    EXPECT_EQ(mainAuto->TargetMeteor(), nullptr);
    const float before = MainRotation();
    StepSeconds(1.0f);  // back at rest, and nothing turns it any more
    EXPECT_LT(AngleGap(MainRotation(), mainLaser->restRotation()), 1e-3f);
    EXPECT_GT(AngleGap(before, mainLaser->restRotation()), 1.0f);
}

TEST_F(MainAutoTest, WithNothingToAimAtTheGunStaysOff) {
    FlipSwitch(true);
    EXPECT_FALSE(mainAuto->isEnabled());
    EXPECT_FALSE(mainLaser->Enable);
    MeteorController* m = SpawnVisible(TypeMeteorit::midle, {-2.0f, 3.0f, 0});  // seen: every gun rechecks
    EXPECT_EQ(mainAuto->TargetMeteor(), m);
    EXPECT_TRUE(mainLaser->Enable);
}

TEST_F(MainAutoTest, ABonusIsAimedAtBeforeAnyMeteorWithTheSameCorrection) {
    MeteorController* m = SpawnVisible(TypeMeteorit::big, {3.0f, 4.0f, 0});
    FlipSwitch(true);
    ASSERT_EQ(mainAuto->TargetMeteor(), m);
    BonusClass* bonus = MakeBonus({-3.0f, 5.0f, 0});
    mainAuto->SetTargetBonus(bonus);
    StepSeconds(0.3f);
    EXPECT_EQ(mainAuto->TargetBonus(), bonus);
    EXPECT_LT(AngleGap(MainRotation(), AimRotation(MainPosition(), bonus->gameObject().position(), 2.0f)), 0.5f);

    // The beam on it collects it (0.65 s); the gun forgets it and goes back to the meteor.
    StepSeconds(1.0f);
    EXPECT_TRUE(bonus->collected());
    EXPECT_EQ(mainAuto->TargetBonus(), nullptr);
    StepSeconds(1.0f);
    EXPECT_LT(AngleGap(MainRotation(), AimRotation(MainPosition(), Where(m), 2.0f)), 0.5f);
}

TEST_F(MainAutoTest, AfterThePlayerLetsGoItPrefersTheMeteorTheirBeamLastHit) {
    MeteorController* a = SpawnVisible(TypeMeteorit::big, {-3.0f, 4.0f, 0});
    MeteorController* b = SpawnVisible(TypeMeteorit::big, {3.0f, 4.0f, 0});
    FlipSwitch(true);
    StepSeconds(1.0f);  // locked on whichever it drew

    TouchController::isTouch = true;
    mainAuto->SetTargetMeteor(b);  // the player's beam hits b
    const float held = MainRotation();
    StepSeconds(0.5f);
    EXPECT_EQ(MainRotation(), held);  // the player's aim alone turns the gun
    TouchController::isTouch = false;
    EXPECT_EQ(mainAuto->cachedTouchMeteor(), b);

    // Whatever the draw would say, the remembered meteor comes first while it is in play.
    for (int i = 0; i < 8; ++i) {
        mainAuto->isMoveToTarget = false;
        mainAuto->SetTargetMeteor(nullptr);
        mainAuto->SetTarget();
        EXPECT_EQ(mainAuto->TargetMeteor(), b);
    }
    b->DisableMeteor();
    mainAuto->isMoveToTarget = false;
    mainAuto->SetTargetMeteor(nullptr);
    mainAuto->SetTarget();
    EXPECT_EQ(mainAuto->TargetMeteor(), a);
}

TEST_F(MainAutoTest, SwitchedOffWhileThePlayerAimsTheGunStaysOnUntilTheFingerLifts) {
    SpawnVisible(TypeMeteorit::big, {2.0f, 5.0f, 0});
    FlipSwitch(true);
    ASSERT_TRUE(mainLaser->Enable);
    StartAiming();
    ASSERT_TRUE(TouchController::isTouch);
    FlipSwitch(false);
    StepFrames(3);
    EXPECT_TRUE(mainLaser->Enable);
    LiftFinger();
    EXPECT_FALSE(TouchController::isTouch);
    EXPECT_FALSE(mainLaser->Enable);
}

}  // namespace
}  // namespace rb::game::auto_gun_test
