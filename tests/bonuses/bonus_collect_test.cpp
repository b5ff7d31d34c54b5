// Collecting a flying bonus: the hold time under the main beam, what cancels a hold, the exit
// and the return to the pool, the flight, and leaving the screen.
#include "ads/ads_bonus_controller.h"
#include "bonuses/bonus_fixture.h"
#include "guns/touch_controller.h"

namespace rb::game::bonus_test {
namespace {

// 0.64 s of beam is not enough for any kind; the bonus stays collectable, and a later hold of
// 0.65 s collects it (the kind's own counter moves once).
TEST_F(BonusTest, EveryKindNeedsTheBeamForSixtyFiveHundredths) {
    HoldMeteors();
    const std::pair<const Template*, BonusKind> kinds[] = {
        {Fire(), BonusKind::fire}, {Freeze(), BonusKind::freeze}, {Crystal(), BonusKind::crystal}, {Chest(), BonusKind::chest}};
    for (const auto& [tmpl, kind] : kinds) {
        SCOPED_TRACE(std::string(BonusStats::Name(kind)));
        BonusClass* bonus = SpawnBonus(tmpl);
        ASSERT_NE(bonus, nullptr);
        EXPECT_FLOAT_EQ(bonus->holdSeconds(), 0.65f);
        const int64_t before = BonusStats::Of(kind).collected;

        bonus->OnTriggerEnter(MainBeam());
        EXPECT_FALSE(bonus->collectable());
        EXPECT_TRUE(shared::BonusClass::isActive);
        // 0.64 s: two frames of 0.32 s, then the beam leaves.
        engine->Step(0.32f);
        engine->Step(0.32f);
        bonus->OnTriggerExit(MainBeam());
        EXPECT_FALSE(shared::BonusClass::isActive);
        EXPECT_TRUE(bonus->collectable());
        StepSeconds(1);
        EXPECT_EQ(BonusStats::Of(kind).collected, before);
        EXPECT_FALSE(bonus->collected());

        // 0.65 s (the frame ends a hair after it, as frames never end exactly on a due time).
        bonus->OnTriggerEnter(MainBeam());
        engine->Step(0.3255f);
        engine->Step(0.3255f);
        EXPECT_TRUE(bonus->collected());
        EXPECT_EQ(BonusStats::Of(kind).collected, before + 1);
        // A second hold of the same copy does nothing.
        bonus->OnTriggerEnter(MainBeam());
        StepSeconds(1);
        EXPECT_EQ(BonusStats::Of(kind).collected, before + 1);
        Quiet();
    }
}

TEST_F(BonusTest, OnlyTheMainBeamHoldsABonus) {
    BonusClass* bonus = SpawnBonus(Crystal());
    const int64_t balance = Balance();
    bonus->OnTriggerEnter(SideBeam());
    EXPECT_TRUE(bonus->collectable());
    EXPECT_FALSE(shared::BonusClass::isActive);
    StepSeconds(1);
    EXPECT_EQ(Balance(), balance);
    // Nor does a side beam leaving cancel a hold of the main one.
    bonus->OnTriggerEnter(MainBeam());
    bonus->OnTriggerExit(SideBeam());
    StepSeconds(0.7f);
    EXPECT_TRUE(bonus->collected());
}

// After its effect the bonus stops, its colliders go off (which ends the beam's contact), the
// gun forgets it, it plays its exit and goes back to the pool 3.5 s later.
TEST_F(BonusTest, ACollectedBonusExitsAndIsParkedThreeAndAHalfSecondsLater) {
    HoldMeteors();
    BonusClass* bonus = SpawnBonus(Crystal(), {0.5f, 5, 0});
    ASSERT_EQ(Out(Crystal()), 1);
    auto* collider = bonus->gameObject().GetComponent<Collider2D>();
    EXPECT_TRUE(collider->enabled());  // on since it was seen
    AimAt(bonus, 20);
    ASSERT_FALSE(bonus->collectable());  // held
    EXPECT_TRUE(shared::BonusClass::isActive);
    EXPECT_EQ(MainAutoLaserController::Single()->TargetBonus(), bonus);
    FollowWithFinger(bonus, 60);
    ASSERT_TRUE(bonus->collected());
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(MainAutoLaserController::Single()->TargetBonus(), nullptr);
    EXPECT_FALSE(shared::BonusClass::isActive);
    EXPECT_TRUE(bonus->ParticleBox->activeSelf());
    const Vec3 stoppedAt = bonus->root()->position();
    StepSeconds(3.3f);
    EXPECT_EQ(bonus->root()->position(), stoppedAt);
    EXPECT_EQ(Out(Crystal()), 1);
    StepSeconds(0.3f);
    EXPECT_EQ(Out(Crystal()), 0);
    Lift();
}

// 100 / 145 units a second to the left, whatever the meteors' speed factor.
TEST_F(BonusTest, BonusesDriftLeftAndAFreezeDoesNotSlowThem) {
    BonusClass* bonus = SpawnBonus(Fire(), {3, 4, 0});
    SpeedController::Single()->SpeedSlider->SetValue(SpeedController::kFrozen);
    const float x = bonus->root()->position().x;
    StepSeconds(2);
    EXPECT_NEAR(bonus->root()->position().x, x - 2 * 100.0f / 145.0f, 1e-3f);
    EXPECT_FLOAT_EQ(bonus->root()->position().y, 4);
}

// Colliders are off until the camera sees the bonus, so a bonus still right of the view cannot
// be collected; once it leaves on the left it returns to the pool at once (parked, not
// destroyed), and the automatic gun no longer aims at it.
TEST_F(BonusTest, ABonusIsCollectableOnlyInViewAndLeavingTheViewParksItAtOnce) {
    Vec2 lo, hi;
    Camera::main()->ViewRect(lo, hi);
    BonusClass* unseen = SpawnBonus(Chest(), {hi.x + 3, 4, 0});
    EXPECT_FALSE(unseen->gameObject().GetComponent<Collider2D>()->enabled());

    BonusClass* bonus = SpawnBonus(Fire(), {lo.x + 0.2f, 4, 0});
    MainAutoLaserController::Single()->SetTargetBonus(bonus);
    const int32_t out = Out(Fire());
    const int32_t copies = VeskPoolGameObject::FindPoolByTemplate(Fire())->Total();
    bonus->root()->SetPosition({lo.x - 3, 4, 0});
    StepFrames(1);
    EXPECT_EQ(Out(Fire()), out - 1);
    EXPECT_FALSE(bonus->gameObject().activeInHierarchy());
    EXPECT_EQ(MainAutoLaserController::Single()->TargetBonus(), nullptr);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(Fire())->Total(), copies);
}

// The real thing: the player drags the main gun onto a crystal and keeps it there.
TEST_F(BonusTest, HoldingTheMainGunOnACrystalCollectsIt) {
    HoldMeteors();
    BonusClass* bonus = SpawnBonus(Crystal(), {0.5f, 5, 0});
    static_cast<BonusCrystal*>(bonus)->CountPlus = 321;
    const int64_t balance = Balance();
    AimAt(bonus, 90);
    EXPECT_TRUE(bonus->collected());
    EXPECT_EQ(Balance(), balance + 321);
    Lift();
}

// A crystal that appears while auto mining runs and the player is not aiming is the automatic
// gun's target at once; with the player aiming it is not.
TEST_F(BonusTest, ACrystalUnderAutoMiningIsTheAutomaticGunsTargetAtOnce) {
    AdsBonusController::StatusBonusAutoMining = true;  // the boost, as the scene's adverts hold it
    BonusClass* first = SpawnBonus(Crystal(), kOnScreen, false);
    EXPECT_EQ(MainAutoLaserController::Single()->TargetBonus(), first);
    EXPECT_TRUE(shared::BonusClass::isActive);
    Quiet();
    shared::BonusClass::isActive = false;
    MainAutoLaserController::Single()->ClearTargetBonus();
    TouchController::isTouch = true;
    SpawnBonus(Crystal(), kOnScreen, false);
    EXPECT_EQ(MainAutoLaserController::Single()->TargetBonus(), nullptr);
    EXPECT_FALSE(shared::BonusClass::isActive);
    TouchController::isTouch = false;
}

}  // namespace
}  // namespace rb::game::bonus_test
