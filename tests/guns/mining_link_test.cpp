// The mining link: tick pace, takes and credits, target switching, sparks.
#include <vector>

#include "economy/mining_controller.h"
#include "economy/upgrade_manager.h"
#include "ads/ads_bonus_controller.h"
#include "frame/sound_controller.h"
#include "frame/safety_action.h"
#include "guns/gun_fixture.h"

namespace rb::game::gun_test {
namespace {

constexpr Vec3 kAbove{0, 3, 0};  // straight over the main gun
float g_power = 2;

class MiningLinkTest : public GunTest {
protected:
    int64_t balance() { return MiningController::Single()->GetMoney(false); }

    // Game times at which the meteor's money went down, over `seconds`.
    std::vector<double> TakeTimes(MeteorController* m, float seconds) {
        std::vector<double> times;
        int64_t last = m->CountMoney;
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            if (m->CountMoney != last) times.push_back(engine->time());
            last = m->CountMoney;
        }
        return times;
    }

    // A one-layer meteor holding `money`, mined by the main link with the given base take.
    MeteorController* Rich(int64_t money, Vec3 at = kAbove) {
        MeteorController* m = SpawnVisible(TypeMeteorit::minis, at);
        m->CountMoney = money;
        m->DefaultMoney = money;
        return m;
    }
};

struct IntervalCase {
    float speed, main, side;
};

TEST_F(MiningLinkTest, TickIntervalFollowsTheSpeedUpgrade) {
    // The pace the player buys: log to the base of the speed value of 48 (main) and 98 (side).
    for (const IntervalCase c : {IntervalCase{100, 0.8406f, 0.9956f}, IntervalCase{150, 0.7726f, 0.9150f},
                                 IntervalCase{200, 0.7306f, 0.8654f}}) {
        SCOPED_TRACE(c.speed);
        // The scene's manager at level 0 with another base (in tenths), announced as a purchase
        // announces it.
        UpgradeManager* upgrades = UpgradeManager::Single();
        upgrades->SpeedParamDefault = static_cast<int32_t>(c.speed * 10);
        SafetyAction::SafeInvoke(upgrades->UpradeChange);
        EXPECT_NEAR(mainLink()->tickInterval(), c.main, 5e-4f);
        EXPECT_NEAR(linkOf(kLeftGunName)->tickInterval(), c.side, 5e-4f);
        EXPECT_NEAR(linkOf(kRightGunName)->tickInterval(), c.side, 5e-4f);
    }

    // And the ticks really come at that pace: first one interval after the target, then every interval.
    MeteorController* m = Rich(1000000);
    const double start = engine->time();
    mainLink()->SetTarget(&m->gameObject());
    const std::vector<double> times = TakeTimes(m, 3.0f);
    ASSERT_GE(times.size(), 3u);
    EXPECT_NEAR(times[0] - start, 0.7306, 1.5 / 60);
    EXPECT_NEAR(times[1] - times[0], 0.7306, 1.5 / 60);
    EXPECT_NEAR(times[2] - times[1], 0.7306, 1.5 / 60);
}

TEST_F(MiningLinkTest, BigMeteorMinedThroughEveryLayerReachesTheBalance) {
    MeteorController* m = SpawnVisible(TypeMeteorit::big, kAbove);
    ASSERT_NE(m, nullptr);
    AimAt(m->gameObject().position());
    mainLink()->CountToGet = 40;
    ASSERT_TRUE(TouchController::isTouch);
    ASSERT_EQ(mainLink()->target(), &m->gameObject());

    // What the player should get, layer by layer: a take that empties a layer while another
    // follows counts in full, the last layer gives only what it still held.
    struct Layer {
        int64_t money;
        float percent;
    };
    std::vector<Layer> layers{{m->DefaultMoney, m->PercentMining}};
    const int64_t before = balance();
    const int64_t destroyedBefore = MeteorController::destroyedCount();
    for (int frame = 0; frame < 60 * 60 && !m->isDestroy; ++frame) {
        const float percent = m->PercentMining;
        StepFrames(1);
        if (!m->isDestroy && m->PercentMining != percent) layers.push_back({m->DefaultMoney, m->PercentMining});
    }
    ASSERT_TRUE(m->isDestroy);
    ASSERT_EQ(layers.size(), 3u);
    int64_t expected = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int64_t take = static_cast<int64_t>(layers[i].percent * 40.0f);
        const int64_t ticks = (layers[i].money + take - 1) / take;
        expected += i + 1 < layers.size() ? ticks * take : layers[i].money;
    }
    EXPECT_EQ(balance() - before, expected);
    EXPECT_EQ(MeteorController::destroyedCount(), destroyedBefore + 1);

    // The spent meteor no longer holds the beam, and the next save writes what was earned.
    StepSeconds(3.1f);
    EXPECT_EQ(mainLink()->Meteor.Get(), nullptr);
    EXPECT_EQ(MiningController::Single()->GetMoney(true), balance());
}

TEST_F(MiningLinkTest, LastLayerGivesWhatItHeldDoubledUnderDoubleMoney) {
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        AdsBonusController::StatusBonusDoubleMoney = doubled;
        MeteorController* m = Rich(30, {doubled ? 1.5f : -1.5f, 3, 0});
        mainLink()->CountToGet = 100;
        const int64_t before = balance();
        mainLink()->SetTarget(&m->gameObject());
        StepSeconds(1.0f);
        EXPECT_EQ(balance() - before, doubled ? 60 : 30);
        EXPECT_TRUE(m->isDestroy);
        // The spent meteor is noticed at the next tick, which stops the link.
        StepSeconds(1.0f);
        EXPECT_EQ(mainLink()->Meteor.Get(), nullptr);
        EXPECT_EQ(mainLink()->target(), nullptr);
        EXPECT_EQ(mainLink()->countMining(), 0);
    }
}

TEST_F(MiningLinkTest, AimEndedByTheTakeItselfLeavesTheLinkIdle) {
    // A level gained from the meteor's last take stops the player's aim from inside that take.
    struct LevelUpOnXP : NullEconomyPort {
        void AddXP(TypeMeteorit, GameObject*, bool) override { TouchController::Single()->DeActivate(); }
    } levelUp;
    spawner->SetEconomy(levelUp);  // what the meteors report to; the ticks still pay the money
    AudioSource* loop = SoundController::Single()->MiningAudioSource.Get();
    loop->SetVolume(1);
    MeteorController* m = Rich(10);
    mainLink()->CountToGet = 100;
    AimAt(m->gameObject().position());
    ASSERT_EQ(mainLink()->Meteor.Get(), m);
    const int64_t before = balance();
    StepSeconds(1.0f);
    EXPECT_TRUE(m->isDestroy);
    EXPECT_FALSE(TouchController::isTouch);
    EXPECT_EQ(balance() - before, 10);  // the take that ended it is still paid
    // Nothing left pending, and no later tick stops it a second time.
    EXPECT_FALSE(mainLink()->IsInvoking());
    StepSeconds(2.0f);
    EXPECT_EQ(mainLink()->countMining(), 0);
    EXPECT_FLOAT_EQ(loop->volume(), 0);  // the mining loop faded out with the last stop
    Release();
}

TEST_F(MiningLinkTest, SwitchingTargetsMovesTheTickWithoutRestartingOnTheSameTarget) {
    MeteorController* a = Rich(100000, {-2, 3, 0});
    MeteorController* b = Rich(100000, {2, 3, 0});
    MiningData* link = mainLink();
    link->CountToGet = 10;
    link->SetTarget(&a->gameObject());
    StepSeconds(1.0f);
    const int64_t aAfterOne = a->CountMoney;
    EXPECT_EQ(aAfterOne, 100000 - 10);

    // The beam reports B every frame from now on: B's first take comes one interval after the
    // first report, A is left alone.
    const double switched = engine->time();
    double firstB = -1;
    for (int i = 0; i < 120; ++i) {
        link->SetTarget(&b->gameObject());
        const int64_t bBefore = b->CountMoney;
        StepFrames(1);
        if (firstB < 0 && b->CountMoney != bBefore) firstB = engine->time();
    }
    EXPECT_EQ(a->CountMoney, aAfterOne);
    EXPECT_LT(b->CountMoney, 100000);
    EXPECT_NEAR(firstB - switched, link->tickInterval(), 1.5 / 60);
    EXPECT_EQ(link->Meteor.Get(), b);
    // Two starts and no stop in between.
    EXPECT_EQ(link->countMining(), 2);

    // OffTarget stops it; on an idle link it changes nothing.
    link->OffTarget();
    EXPECT_EQ(link->countMining(), 1);
    link->OffTarget();
    EXPECT_EQ(link->countMining(), 1);
    const int64_t bStopped = b->CountMoney;
    StepSeconds(2.0f);
    EXPECT_EQ(b->CountMoney, bStopped);
}

TEST_F(MiningLinkTest, SuperLaserTakesMoreAndTicksFaster) {
    g_power = 2;
    shared::BonusSuperLaser::PowerPercent.Set([] { return g_power; });
    SafetyAction::SafeInvoke(shared::BonusSuperLaser::SuperLaserStatus, true, g_power);
    MeteorController* m = Rich(100000);
    MiningData* link = mainLink();
    link->CountToGet = 100;
    const double start = engine->time();
    link->SetTarget(&m->gameObject());
    const std::vector<double> times = TakeTimes(m, 1.5f);
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(times[0] - start, 0.1, 1.5 / 60);
    EXPECT_NEAR(times[1] - times[0], link->tickInterval() / g_power, 1.5 / 60);
    EXPECT_EQ(m->CountMoney, 100000 - 120 * static_cast<int64_t>(times.size()));
}

TEST_F(MiningLinkTest, TakeBelowOneLeavesTheMeteorAndKeepsTicking) {
    MeteorController* m = Rich(500);
    MiningData* link = mainLink();
    link->CountToGet = 0;
    GameObject* labelBefore = MiningController::Single()->lastScore();
    const int64_t before = balance();
    link->SetTarget(&m->gameObject());
    StepSeconds(3.0f);
    EXPECT_EQ(m->CountMoney, 500);
    EXPECT_EQ(balance(), before);
    EXPECT_EQ(MiningController::Single()->lastScore(), labelBefore);
    EXPECT_TRUE(link->IsInvoking());
    EXPECT_EQ(link->Meteor.Get(), m);
}

TEST_F(MiningLinkTest, LabelGrowsWithTheLayerLevel) {
    MiningData* link = mainLink();
    link->CountToGet = 1;
    for (const auto& [level, scale] : {std::pair{0, 0.85f}, std::pair{5, 0.875f}, std::pair{10, 0.90f}, std::pair{25, 0.90f}}) {
        SCOPED_TRACE(level);
        MeteorController* m = Rich(1000, {static_cast<float>(level) * 0.1f - 1, 3, 0});
        m->LevelLayer = level;
        link->SetTarget(&m->gameObject());
        StepSeconds(0.9f);
        ASSERT_NE(MiningController::Single()->lastText(), nullptr);
        EXPECT_NEAR(MiningController::Single()->lastText()->gameObject().localScale().x, scale, 1e-5f);
        link->StopMining();
    }
}

TEST_F(MiningLinkTest, SparksTakeTheColourOfTheMeteorThisLinkMines) {
    MeteorController* mine = SpawnVisible(TypeMeteorit::midle, {-1.5f, 3, 0});
    MeteorController* other = SpawnVisible(TypeMeteorit::midle, {1.5f, 3, 0});
    MiningData* link = mainLink();
    MiningData* side = linkOf(kRightGunName);
    link->CountToGet = 1;
    side->CountToGet = 100000;  // empties a layer at its first tick
    ParticleSystem* sparks = link->ParticleSparks_1.Get();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->emissionRate(), 0);

    link->SetTarget(&mine->gameObject());
    StepSeconds(0.15f);
    const Color layer = mine->ColorLayer;
    EXPECT_EQ(sparks->emissionRate(), 7);
    EXPECT_NEAR(link->sparkGradient().start.r, layer.r * 1.2f, 1e-5f);
    EXPECT_NEAR(link->sparkGradient().end.g, layer.g * 0.35f, 1e-5f);
    EXPECT_EQ(link->ParticleSparks_2->settings().colorOverLifetime.start, link->sparkGradient().start);

    // Another gun peels a layer off another meteor: this link's sparks keep their colour.
    const Gradient2 before = link->sparkGradient();
    const Color otherFirst = other->ColorLayer;
    side->SetTarget(&other->gameObject());
    StepSeconds(1.5f);
    ASSERT_NE(other->ColorLayer, otherFirst);
    EXPECT_EQ(link->sparkGradient().start, before.start);
    EXPECT_EQ(side->ParticleSparks_1->emissionRate(), 5);

    link->StopMining();
    EXPECT_EQ(sparks->emissionRate(), 0);
}

}  // namespace
}  // namespace rb::game::gun_test
