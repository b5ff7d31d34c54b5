// A meteor's life: registries following visibility, the return to the pool off screen (and never
// of a root already parked), flight and spin, the freeze overlay, switch-off and the explosion's
// return 2.85 s later, and the level-up sweep paying what is left.
#include <gtest/gtest.h>

#include "economy/mining_controller.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/safety_action.h"
#include "meteors/meteor_fixture.h"
#include "support/recording_shell.h"
#include "platform/physics/rigidbody.h"

namespace rb::game::meteor_test {
namespace {

class MeteorLifeTest : public MeteorPartTest {};

TEST_F(MeteorLifeTest, RegistriesFollowTheMeteorOntoAndOffTheScreen) {
    MeteorController* m = Spawn(TypeMeteorit::minis, {6.6f, 3, 0});  // just right of the view
    EXPECT_TRUE(Contains(Outside(), m));
    EXPECT_FALSE(m->Collider->enabled());
    StepFrames(1);
    ASSERT_FALSE(m->isVisible);
    EXPECT_TRUE(Contains(Outside(), m));

    StepSeconds(1.0f);  // drifts in
    EXPECT_TRUE(m->isVisible);
    EXPECT_TRUE(Contains(Current(), m));
    EXPECT_FALSE(Contains(Outside(), m));
    EXPECT_TRUE(m->Collider->enabled());

    // Out on the left with its layers left: back to the pool with nothing paid.
    const Ref<GameObject> root(m->root());
    const int64_t before = MiningController::Single()->GetMoney(false);
    root->SetPosition({-8, 3, 0});
    StepFrames(2);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(PoolOf(TypeMeteorit::minis)->Spawned(), 0);
    EXPECT_FALSE(Contains(Current(), m));
    EXPECT_FALSE(Contains(Outside(), m));
    EXPECT_EQ(MiningController::Single()->GetMoney(false), before);
    EXPECT_EQ(MeteorController::destroyedCount(), 0);
}

TEST_F(MeteorLifeTest, ParkingAVisibleMeteorKeepsItsRootInThePool) {
    // Parking hides the renderers inside the parking itself; the invisible handler that follows
    // must not hand the root to the pool a second time, or the pool would destroy it.
    MeteorController* a = SpawnVisible(TypeMeteorit::big);
    MeteorController* b = SpawnVisible(TypeMeteorit::midle, {0, -3, 0});
    ASSERT_TRUE(a->isVisible);
    const Ref<GameObject> rootA(a->root()), rootB(b->root());
    const int32_t copies = PoolOf(TypeMeteorit::big)->Total();

    VeskPool::Despawn(rootA.Get());
    VeskPool::DespawnAll();
    StepFrames(2);
    ASSERT_TRUE(rootA) << "a parked root was destroyed";
    ASSERT_TRUE(rootB) << "a parked root was destroyed";
    EXPECT_FALSE(a->isVisible);
    EXPECT_EQ(PoolOf(TypeMeteorit::big)->Total(), copies);
    EXPECT_EQ(PoolOf(TypeMeteorit::big)->Despawned(), copies);
    EXPECT_TRUE(Current().empty());
    EXPECT_TRUE(Outside().empty());
    // The same copy comes out again.
    EXPECT_EQ(Spawn(TypeMeteorit::big, kOnScreen), a);
}

TEST_F(MeteorLifeTest, FlightAndSpinFollowTheSizeClassAndTheSpeedSlider) {
    MeteorController* big = SpawnVisible(TypeMeteorit::big, {3, 0, 0});
    MeteorController* mid = SpawnVisible(TypeMeteorit::midle, {3, 4, 0});
    EXPECT_NEAR(big->speed(), 1.0f / 145.0f * 1.15f, 1e-7f);
    EXPECT_NEAR(mid->speed(), 2.0f / 145.0f * 1.15f, 1e-7f);
    const float x0 = big->root()->position().x, y0 = big->root()->position().y;
    const float turn0 = big->gameObject().localRotation();
    StepSeconds(2.0f);
    EXPECT_NEAR(x0 - big->root()->position().x, 2 * 0.7931f, 0.02f);  // units per second at 100
    EXPECT_FLOAT_EQ(big->root()->position().y, y0);
    EXPECT_NEAR(big->gameObject().localRotation() - turn0, 2 * 11.897f, 0.3f);

    shared::SpeedController::SpeedSlider.Set([] { return 40.0f; });
    const float x1 = mid->root()->position().x;
    StepSeconds(1.0f);
    EXPECT_NEAR(x1 - mid->root()->position().x, 0.4f * 1.5862f, 0.02f);
}

TEST_F(MeteorLifeTest, FreezeFadesTheIceInAndOutAndIsIgnoredOnceSwitchedOff) {
    SpeedOff();
    MeteorController* m = SpawnVisible(TypeMeteorit::big);
    Renderer* ice = m->FreezeTextures[0].Get();
    EXPECT_FALSE(ice->gameObject().activeSelf());

    SafetyAction::SafeInvoke(shared::IceBonus::FreezeStatus, true);
    EXPECT_TRUE(ice->gameObject().activeSelf());
    StepSeconds(0.15f);
    EXPECT_NE(m->ToAnim->localRotation(), 0.0f);  // the 0.4 punch
    StepSeconds(0.2f);
    EXPECT_NEAR(ice->color().a, 0.95f, 1e-4f);

    SafetyAction::SafeInvoke(shared::IceBonus::FreezeStatus, false);
    StepSeconds(0.3f);
    EXPECT_TRUE(ice->gameObject().activeSelf());
    EXPECT_GT(ice->color().a, 0.0f);
    StepSeconds(0.25f);
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_NEAR(ice->color().a, 0.0f, 1e-4f);

    while (!m->isDestroy) m->GetMoney(1'000'000, false, false);
    SafetyAction::SafeInvoke(shared::IceBonus::FreezeStatus, true);
    EXPECT_FALSE(ice->gameObject().activeSelf());

    // Spawned during a freeze: the overlay fades in from the start.
    shared::IceBonus::isOn = true;
    MeteorController* late = SpawnVisible(TypeMeteorit::minis, {-2, 5, 0});
    Renderer* lateIce = late->FreezeTextures[0].Get();
    EXPECT_TRUE(lateIce->gameObject().activeSelf());
    StepSeconds(0.35f);
    EXPECT_NEAR(lateIce->color().a, 0.95f, 1e-4f);
}

TEST_F(MeteorLifeTest, AnExhaustedMeteorStopsExplodesAndGoesBackAfter285Seconds) {
    MeteorController* m = SpawnVisible(TypeMeteorit::minis);
    const Ref<GameObject> root(m->root());
    m->GetMoney(m->CountMoney + 1, true, false);
    EXPECT_TRUE(m->isDestroy);
    EXPECT_FALSE(Contains(Current(), m));
    EXPECT_TRUE(m->ParticleDestroy->activeSelf());
    EXPECT_TRUE(m->Collider->enabled());  // until a physics step has run
    StepFrames(2);
    EXPECT_FALSE(m->Collider->enabled());

    const Vec3 stopped = root->position();
    SafetyAction::SafeInvoke(shared::IceBonus::FreezeStatus, true);  // ignored now
    StepSeconds(2.75f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->position(), stopped);
    EXPECT_FALSE(m->FreezeTextures[0]->gameObject().activeSelf());
    EXPECT_NEAR(m->CrystallSprite->color().a, 0.0f, 1e-4f);  // faded out
    EXPECT_NEAR(m->CorePart->localScale().x, 1.9f, 1e-4f);
    StepSeconds(0.1f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(PoolOf(TypeMeteorit::minis)->Spawned(), 0);
    StepFrames(2);
    EXPECT_TRUE(root);
    EXPECT_EQ(MeteorController::destroyedCount(), 1);

    // The next life starts whole: white sprites, core at its size, no explosion.
    MeteorController* again = SpawnVisible(TypeMeteorit::minis);
    ASSERT_EQ(again, m);
    EXPECT_FALSE(m->isDestroy);
    EXPECT_FALSE(m->ParticleDestroy->activeSelf());
    EXPECT_NEAR(m->CorePart->localScale().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m->CrystallSprite->color().a, 1.0f);
}

TEST_F(MeteorLifeTest, AnExplosionWaitFromAnEarlierLifeDoesNotParkTheNextOne) {
    MeteorController* m = SpawnVisible(TypeMeteorit::minis);
    m->GetMoney(m->CountMoney, false, false);
    StepSeconds(1.0f);
    VeskPool::Despawn(m->root());  // parked early by someone else
    StepFrames(1);
    ASSERT_EQ(Spawn(TypeMeteorit::minis, kOnScreen), m);
    StepSeconds(2.5f);
    EXPECT_TRUE(m->root()->activeSelf());
    EXPECT_FALSE(m->isDestroy);
}

TEST_F(MeteorLifeTest, DisabledMeteorKeepsFlyingOutOfPlayUntilItLeaves) {
    MeteorController* m = SpawnVisible(TypeMeteorit::midle);
    const float x = m->root()->position().x;
    m->DisableMeteor();
    EXPECT_TRUE(m->isDestroy);
    EXPECT_FALSE(Contains(Current(), m));
    StepSeconds(0.5f);
    EXPECT_LT(m->root()->position().x, x);
    EXPECT_TRUE(m->Collider->enabled());
}

// The guns' port with the retargets counted.
class CountingGuns : public NullGunsPort {
public:
    void UpdateTarget() override { ++retargets; }
    int retargets = 0;
};

TEST_F(MeteorLifeTest, TheGunsRetargetWhenAMeteorComesIntoViewAndWhenItIsTakenOutOfPlay) {
    CountingGuns guns;
    spawner->SetGuns(guns);
    MeteorController* a = Spawn(TypeMeteorit::minis, {6.6f, 3, 0});  // just right of the view
    MeteorController* b = SpawnVisible(TypeMeteorit::midle, {0, -3, 0});
    EXPECT_EQ(guns.retargets, 1);
    StepSeconds(1.0f);  // a drifts in
    ASSERT_TRUE(a->isVisible);
    EXPECT_EQ(guns.retargets, 2);
    b->DisableMeteor();
    EXPECT_EQ(guns.retargets, 3);
    a->OffFunction(false);
    EXPECT_EQ(guns.retargets, 4);
    spawner->SetGuns(NullGunsPort::Instance());
}

TEST_F(MeteorLifeTest, LevelUpSweepPaysWhatIsLeftInEachCurrentLayer) {
    // The scene's money, with the experience of the destroyed meteors counted instead of granted.
    struct CountedXP : NullEconomyPort {
        explicit CountedXP(EconomyPort& m) : money(m) {}
        void SetMoney(int64_t amount, MoneySource source) override { money.SetMoney(amount, source); }
        void AddScore(int64_t count, Vec3 at, Color color, float scale, bool mainLaser, bool leftLaser) override {
            money.AddScore(count, at, color, scale, mainLaser, leftLaser);
        }
        void AddXP(TypeMeteorit, GameObject*, bool faceXP) override { ++(faceXP ? shown : granted); }
        EconomyPort& money;
        int shown = 0, granted = 0;
    } xp(spawner->economy());
    spawner->SetEconomy(xp);
    static int crystals = 0;
    crystals = 0;
    shared::BonusCrystalController::GetBonus.Set([] { return true; });
    shared::BonusCrystalController::AddBonus.Set([](GameObject*, int64_t) { ++crystals; });

    MeteorController* big = SpawnVisible(TypeMeteorit::big, {-2, 2, 0});
    MeteorController* mini = SpawnVisible(TypeMeteorit::minis, {2, 5, 0});
    MeteorController* coming = Spawn(TypeMeteorit::midle, kOffRight);
    StepFrames(1);
    big->GetMoney(big->CountMoney, false, false);  // into its second layer
    big->GetMoney(7, false, false);
    const int64_t left = big->CountMoney + mini->CountMoney;
    MiningController* mining = MiningController::Single();
    const int64_t before = mining->GetMoney(false);

    MeteorController::DestroyAllMeteorits();
    EXPECT_EQ(mining->GetMoney(false), before + left);  // not the dropped third layer
    EXPECT_NE(mining->lastScore(), nullptr);
    EXPECT_FALSE(coming->root()->activeSelf());  // gone at once, for nothing
    EXPECT_TRUE(big->isDestroy);
    EXPECT_TRUE(mini->isDestroy);
    EXPECT_EQ(big->layersToCome(), 0u);
    EXPECT_TRUE(Current().empty());
    EXPECT_TRUE(Outside().empty());
    EXPECT_EQ(xp.shown, 2);
    EXPECT_EQ(xp.granted, 0);
    EXPECT_EQ(crystals, 0);  // no bonus payout at the sweep

    StepSeconds(2.9f);
    EXPECT_FALSE(big->root()->activeSelf());
    EXPECT_FALSE(mini->root()->activeSelf());
    // A second sweep finds nothing to pay.
    MeteorController::DestroyAllMeteorits();
    EXPECT_EQ(mining->GetMoney(false), before + left);
}

TEST_F(MeteorLifeTest, DestructionUnderTheSuperLaserShakesTheCameraEvenWithoutHaptics) {
    test::RecordingShell shell;
    SpawnMeteorPoint::Single()->SetShell(shell);
    MeteorController* m = SpawnVisible(TypeMeteorit::minis);
    shared::BonusSuperLaser::isOn = true;
    m->GetMoney(m->CountMoney, false, false);
    EXPECT_EQ(shell.shakes, 1);
}

}  // namespace
}  // namespace rb::game::meteor_test
