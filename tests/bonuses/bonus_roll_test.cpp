// Which meteors carry a bonus: the chance rolls with their pity timers, the one-at-a-time super
// laser and its run, and the pools' warm-up, which rolls nothing.
#include <cmath>
#include <limits>

#include "bonuses/bonus_fixture.h"
#include "economy/player_level_controller.h"
#include "frame/save_keys.h"
#include "guns/mining_data.h"
#include "platform/store/prefs.h"
#include "platform/core/rng.h"
#include "scene/frame_objects.h"
#include "scene/meteor_objects.h"
#include "scene/money_objects.h"

namespace rb::game::bonus_test {
namespace {

// The draw the next GetBonus makes, read off a twin of the engine's generator.
int32_t NextDraw(Engine& engine, uint64_t seed) {
    engine.random().Seed(seed);
    Random twin(seed);
    return twin.Range(0, 100);
}

// With PercenChance 10 a roll succeeds exactly for the draws 0 to 10: 11 of the 101.
TEST_F(BonusTest, ARollSucceedsForElevenOfTheHundredAndOneDraws) {
    BonusCrystalController* crystals = BonusCrystalController::Single();
    BonusLevelUpController* levelUp = BonusLevelUpController::Single();
    std::vector<int> wins(101, -1);
    for (uint64_t seed = 1; seed < 20000 && std::count(wins.begin(), wins.end(), -1) > 0; ++seed) {
        const int32_t r = NextDraw(*engine, seed);
        const bool won = (seed % 2 ? crystals->GetBonus() : levelUp->GetBonus());
        if (wins[static_cast<std::size_t>(r)] == -1) wins[static_cast<std::size_t>(r)] = won;
        ASSERT_EQ(wins[static_cast<std::size_t>(r)], won) << "draw " << r;
    }
    ASSERT_EQ(std::count(wins.begin(), wins.end(), -1), 0);
    for (int r = 0; r <= 100; ++r) EXPECT_EQ(wins[static_cast<std::size_t>(r)], r <= 10 ? 1 : 0) << "draw " << r;
}

// After T seconds without a success the next roll succeeds whatever the draw, and T starts again:
// 20 s for the crystal, 40 s for the free upgrade.
TEST_F(BonusTest, ADroughtOfThePityTimeMakesTheNextRollSucceed) {
    struct Case {
        const char* name;
        bool (*roll)();
        void (*chance)(float);
        float seconds;
    } const cases[] = {
        {"crystal", [] { return BonusCrystalController::Single()->GetBonus(); },
         [](float c) { BonusCrystalController::Single()->PercenChance = c; }, 20},
        {"level up", [] { return BonusLevelUpController::Single()->GetBonus(); },
         [](float c) { BonusLevelUpController::Single()->PercenChance = c; }, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.chance(100);
        ASSERT_TRUE(c.roll());  // a success: the timer starts now
        c.chance(-1);           // no draw succeeds from here on
        StepSeconds(c.seconds - 0.5f);
        EXPECT_FALSE(c.roll());
        StepSeconds(0.6f);
        EXPECT_TRUE(c.roll());   // the drought is over
        EXPECT_FALSE(c.roll());  // and the timer started again
        StepSeconds(c.seconds - 0.5f);
        EXPECT_FALSE(c.roll());
        StepSeconds(0.6f);
        EXPECT_TRUE(c.roll());
    }
}

// A small meteor that carries the crystal shows its bonus mark, reports it, and drops the crystal
// when mined out; the crystal pays twice the meteor's DefaultMoney.
TEST_F(BonusTest, ASmallBonusMeteorDropsItsCrystalWhenDestroyed) {
    HoldMeteors();
    BonusCrystalController::Single()->PercenChance = 100;
    MeteorController* meteor = SpawnMeteor(TypeMeteorit::minis, {0.5f, 5, 0});
    ASSERT_TRUE(meteor->isBonus());
    EXPECT_TRUE(meteor->BonusIcon->activeSelf());
    EXPECT_EQ(LevelBonusEvents().front(), (std::pair<std::string, std::string>{"Crystal", "Spawn"}));
    const int64_t defaultMoney = meteor->DefaultMoney;
    const int32_t out = Out(Crystal());
    meteor->GetMoney(std::numeric_limits<int64_t>::max(), false, false);
    ASSERT_EQ(Out(Crystal()), out + 1);
    auto* crystal = spawner->ToParent->children().back()->GetComponentInChildren<BonusCrystal>();
    EXPECT_EQ(crystal->CountPlus, 2 * defaultMoney);
}

struct LaserSpy : Object {
    std::vector<std::pair<bool, float>> raised;
    void On(bool status, float power) { raised.emplace_back(status, power); }
};

// While a super-laser meteor is out, or the super laser runs, no big meteor rolls one; once the
// meteor is switched off rolling resumes.
TEST_F(BonusTest, OneSuperLaserMeteorAtATime) {
    HoldMeteors();
    BonusSuperLaser::Single()->PercenChance = 100;
    MeteorController* first = SpawnMeteor(TypeMeteorit::big, {-2, 5, 0});
    ASSERT_TRUE(first->isBonus());
    EXPECT_TRUE(shared::BonusSuperLaser::isSpawn);
    MeteorController* second = SpawnMeteor(TypeMeteorit::big, {2, 5, 0});
    EXPECT_FALSE(second->isBonus());
    first->DisableMeteor();
    first->root()->SetPosition({-30, 5, 0});  // gone off screen: parked, switched off
    StepFrames(1);
    EXPECT_FALSE(shared::BonusSuperLaser::isSpawn);
    MeteorController* third = SpawnMeteor(TypeMeteorit::big, {0, 7, 0});
    EXPECT_TRUE(third->isBonus());
    // Mined out, it switches the super laser on; while it runs nothing is rolled either.
    for (int layer = 0; layer < 3 && !third->isDestroy; ++layer)
        third->GetMoney(std::numeric_limits<int64_t>::max(), false, false);
    ASSERT_TRUE(third->isDestroy);
    EXPECT_TRUE(shared::BonusSuperLaser::isOn);
    EXPECT_FALSE(shared::BonusSuperLaser::isSpawn);
    EXPECT_FALSE(SpawnMeteor(TypeMeteorit::big, {-3, 3, 0})->isBonus());
    EXPECT_FALSE(SpawnMeteor(TypeMeteorit::big, {3, 3, 0})->isBonus());
}

// On for TimeLeght seconds with the scene's power, then off with power 1; the mining links
// divide their interval by the power meanwhile.
TEST_F(BonusTest, TheSuperLaserRunsForItsTimeWithItsPower) {
    LaserSpy spy;
    shared::BonusSuperLaser::SuperLaserStatus.Add(&spy, &LaserSpy::On);
    BonusSuperLaser* laser = BonusSuperLaser::Single();
    ASSERT_FLOAT_EQ(laser->TimeLeght, 10);
    ASSERT_FLOAT_EQ(laser->PowerPercent(), 2);
    EXPECT_FLOAT_EQ(shared::BonusSuperLaser::PowerPercent(), 2);
    laser->ActivateSuperLaser();
    EXPECT_TRUE(shared::BonusSuperLaser::isOn);
    StepSeconds(9.9f);
    EXPECT_TRUE(shared::BonusSuperLaser::isOn);
    StepSeconds(0.2f);
    EXPECT_FALSE(shared::BonusSuperLaser::isOn);
    EXPECT_EQ(spy.raised, (std::vector<std::pair<bool, float>>{{true, 2.0f}, {false, 1.0f}}));
    EXPECT_EQ(BonusStats::superLaserRuns.Get(), 1);
    EXPECT_EQ(LevelBonusEvents(), (std::vector<std::pair<std::string, std::string>>{{"Super Laser", "Killed"}}));
    shared::BonusSuperLaser::SuperLaserStatus.Remove(&spy, &LaserSpy::On);
}

// A level-up during the super laser switches it off at once, and its own timer no longer fires.
TEST_F(BonusTest, ALevelUpEndsTheSuperLaser) {
    LaserSpy spy;
    shared::BonusSuperLaser::SuperLaserStatus.Add(&spy, &LaserSpy::On);
    BonusSuperLaser::Single()->ActivateSuperLaser();
    StepSeconds(2);
    PlayerLevelController* level = PlayerLevelController::Single();
    for (int i = 0; i < 200 && Prefs::GetInt(SaveKeys::CurrentLvl, 0) == 0; ++i)
        level->AddXP(TypeMeteorit::big, nullptr, false);
    ASSERT_EQ(Prefs::GetInt(SaveKeys::CurrentLvl, 0), 1);
    EXPECT_FALSE(shared::BonusSuperLaser::isOn);
    ASSERT_EQ(spy.raised.size(), 2u);
    EXPECT_EQ(spy.raised[1], (std::pair<bool, float>{false, 1.0f}));
    // The level-up's fireworks end it once more, 0.6 s later (the listeners hear false again);
    // the laser's own timer, 8 s on, is gone.
    StepSeconds(1);
    const std::size_t raised = spy.raised.size();
    StepSeconds(10);
    EXPECT_EQ(spy.raised.size(), raised);
    for (std::size_t i = 1; i < spy.raised.size(); ++i) EXPECT_EQ(spy.raised[i], (std::pair<bool, float>{false, 1.0f}));
    shared::BonusSuperLaser::SuperLaserStatus.Remove(&spy, &LaserSpy::On);
}

// PowerPercent divides the mining interval: anything but a finite value above 0 is refused with
// a log line, and 1 (no speed-up) is used.
TEST_F(BonusTest, ABrokenSuperLaserPowerIsRefusedAndOneIsUsed) {
    struct Case {
        float power;
        bool accepted;
        float used;
    } const cases[] = {{2, true, 2},
                       {0.5f, true, 0.5f},
                       {0, false, 1},
                       {-3, false, 1},
                       {std::numeric_limits<float>::quiet_NaN(), false, 1},
                       {std::numeric_limits<float>::infinity(), false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        frame_test::LogCapture log;
        EXPECT_EQ(BonusSuperLaser::Single()->SetPowerPercent(c.power), c.accepted);
        EXPECT_FLOAT_EQ(shared::BonusSuperLaser::PowerPercent(), c.used);
        EXPECT_EQ(log.lines.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            EXPECT_NE(log.lines[0].find("PowerPercent"), std::string::npos);
        }
    }
}

// The copies the meteor pools make before play are no meteors in play: the warm-up rolls no
// bonus, sends no bonus event and leaves the pity timers alone.
TEST(MeteorWarmUp, RollsNoBonus) {
    frame_test::FakeServices services;
    Engine engine;
    static int rolls = 0;
    rolls = 0;
    {
        Scene::Construction building(engine.scene());
        GameObject* eye = engine.scene().CreateObject(kMainCameraName);
        eye->SetTag("MainCamera");
        eye->SetLocalPosition({0, 0, -10});
        eye->AddComponent<Camera>()->SetOrthographicSize(9.6f);
        AddFrameObjects(engine.scene());
        Links links;
        AddMeteorObjects(engine.scene(), links);
        AddMoneyObjects(engine.scene(), links);
        shared::BonusCrystalController::GetBonus.Set([] { return ++rolls, true; });
        shared::BonusLevelUpController::GetBonus.Set([] { return ++rolls, true; });
        shared::BonusSuperLaser::GetBonus.Set([] { return ++rolls, true; });
    }
    EXPECT_GT(VeskPoolGameObject::FindPoolByTemplate(SpawnMeteorPoint::Single()->Meteors[0])->Total(), 0);
    EXPECT_EQ(rolls, 0);
    for (const auto& e : services.analytics.events) EXPECT_NE(e.title, "3. Level Bonus");
    // A meteor spawned in play rolls.
    VeskPool::Spawn(SpawnMeteorPoint::Single()->Meteors[1], SpawnMeteorPoint::Single()->ToParent.Get());
    EXPECT_EQ(rolls, 1);
}

}  // namespace
}  // namespace rb::game::bonus_test
