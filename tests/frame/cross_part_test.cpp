// The cross-part flags, events and plugs: their start values, that every launch restores them,
// and that an installed plug replaces the fallback.
#include <gtest/gtest.h>

#include "frame/cross_ads_shell.h"
#include "frame/cross_economy_bonuses.h"
#include "frame/cross_meteors_guns.h"
#include "frame_fixture.h"

namespace rb::game {
namespace {

using CrossPartTest = frame_test::FrameTest;

// One row of the table below; the name serves only to tell which flag failed.
struct Flag {
    const char* name;
    StaticValue<bool>* flag;
    bool start;
};
// One flag starts as true among the false ones, so a launch that merely cleared everything to
// false would fail the test.
const Flag kFlags[] = {
    {"NewLevelReward.isShow", &cross::NewLevelReward::isShow, false},
    {"BonusClass.isActive", &cross::BonusClass::isActive, false},
    {"IceBonus.isOn", &cross::IceBonus::isOn, false},
    {"BonusSuperLaser.isOn", &cross::BonusSuperLaser::isOn, false},
    {"BonusSuperLaser.isSpawn", &cross::BonusSuperLaser::isSpawn, false},
    {"PrizeController.isEnable", &cross::PrizeController::isEnable, true},
    {"AdsBonusController.StatusBonusDoubleXP", &cross::AdsBonusController::StatusBonusDoubleXP, false},
    {"AdsBonusController.StatusBonusDoubleMoney", &cross::AdsBonusController::StatusBonusDoubleMoney, false},
    {"AdsBonusController.StatusBonusAutoMining", &cross::AdsBonusController::StatusBonusAutoMining, false},
};

// The first loop checks the launch made by the fixture, the last one the launch made by Relaunch.
TEST_F(CrossPartTest, FlagsStartAtTheirValuesAndEveryLaunchRestoresThem) {
    for (const Flag& f : kFlags) EXPECT_EQ(static_cast<bool>(*f.flag), f.start) << f.name;
    // Each flag is set to the opposite of its start value, so none can pass the last loop by
    // having kept its value: isEnable goes from true to false and must come back as true.
    for (const Flag& f : kFlags) *f.flag = !f.start;
    Relaunch();
    for (const Flag& f : kFlags) EXPECT_EQ(static_cast<bool>(*f.flag), f.start) << f.name;
}

// Has one handler for each event signature used below. They share a single call count, so the test
// can check the total over all its subscriptions.
struct Counter {
    int calls = 0;
    bool lastBool = false;
    float lastFloat = 0;
    void None() { ++calls; }
    void Bool(bool b) { ++calls, lastBool = b; }
    void BoolFloat(bool b, float f) { ++calls, lastBool = b, lastFloat = f; }
};

// The events are static and hold a pointer to the local counter. Relaunch empties them before the
// counter goes out of scope, so no subscription outlives it.
TEST_F(CrossPartTest, EventsStartWithoutSubscribersAtEveryLaunch) {
    Counter c;
    cross::WaveController::WaveStatus.Add(&c, &Counter::Bool);
    cross::IceBonus::FreezeStatus.Add(&c, &Counter::Bool);
    cross::BonusSuperLaser::SuperLaserStatus.Add(&c, &Counter::BoolFloat);
    cross::UpgradeManager::UpradeChange.Add(&c, &Counter::None);
    cross::AdsBonusController::AutoMiningAction.Add(&c, &Counter::None);

    // Only two of the five subscribed events are raised, this one with its two arguments and the
    // auto mining one, which makes the count 2.
    SafetyAction::SafeInvoke(cross::BonusSuperLaser::SuperLaserStatus, true, 2.0f);
    EXPECT_TRUE(c.lastBool);
    EXPECT_EQ(c.lastFloat, 2.0f);
    cross::AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(c.calls, 2);

    Relaunch();
    EXPECT_TRUE(cross::WaveController::WaveStatus.Empty());
    EXPECT_TRUE(cross::IceBonus::FreezeStatus.Empty());
    EXPECT_TRUE(cross::BonusSuperLaser::SuperLaserStatus.Empty());
    EXPECT_TRUE(cross::UpgradeManager::UpradeChange.Empty());
    // Raising the event again with its subscribers gone must leave the count at 2.
    cross::AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(c.calls, 2);
}

// No plug is installed in this test, so each call gets the fallback: false, null or a usable
// number, without the part that would normally answer.
TEST_F(CrossPartTest, UnpluggedOperationsGiveNeutralAnswers) {
    EXPECT_FALSE(cross::BonusCrystalController::GetBonus());
    EXPECT_FALSE(cross::BonusLevelUpController::GetBonus());
    EXPECT_FALSE(cross::BonusSuperLaser::GetBonus());
    EXPECT_FALSE(cross::AdRewardController::isCanReward());
    EXPECT_EQ(cross::MainAutoLaserController::TargetMeteor(), nullptr);
    EXPECT_EQ(cross::MainAutoLaserController::TargetBonus(), nullptr);
    EXPECT_FALSE(cross::MainAutoLaserController::isMoveToTarget());
    EXPECT_EQ(cross::SpeedController::SpeedSlider(), 100.0f);
    // The mining interval divides by the logarithm of the speed: a speed of 1 would make the
    // divisor 0, and one between 0 and 1 would make it negative.
    EXPECT_GT(cross::UpgradeManager::GetSpeed(), 1.0f);  // a logarithm's base
    EXPECT_GT(cross::UpgradeManager::GetGunMain(), 0.0f);
    EXPECT_GT(cross::BonusSuperLaser::PowerPercent(), 0.0f);
    // Operations without an answer simply do nothing.
    cross::MainLaser::OnLaser(true);
    cross::MainLaser::ChangeRotation({1, 2, 0});
    // The operations are called with null objects as well, which the fallbacks must accept.
    cross::PlayerLevelController::AddXP(static_cast<TypeMeteorit>(3), nullptr, false);
    cross::BonusCrystalController::AddBonus(nullptr, 1000);
    cross::PrizeController::OpenPrize(5);
    cross::AutoLaserToggle::Check();
    // Calling an empty plug must not install anything in it.
    EXPECT_FALSE(cross::AutoLaserToggle::Check.IsSet());
}

// Lives at namespace scope so that the plug's lambda can add to it without a capture.
int g_xp = 0;
TEST_F(CrossPartTest, InstalledPlugIsCalledUntilTheNextLaunch) {
    cross::BonusCrystalController::GetBonus.Set([] { return true; });
    cross::PlayerLevelController::AddXP.Set([](TypeMeteorit type, GameObject*, bool face) {
        // Only calls with face false count. Type 3 with false adds 3 and type 2 with true adds
        // nothing, so the sum is 3; ignoring the flag would give 5.
        if (!face) g_xp += static_cast<int>(type);
    });
    EXPECT_TRUE(cross::BonusCrystalController::GetBonus());
    cross::PlayerLevelController::AddXP(static_cast<TypeMeteorit>(3), nullptr, false);
    cross::PlayerLevelController::AddXP(static_cast<TypeMeteorit>(2), nullptr, true);
    EXPECT_EQ(g_xp, 3);
    // The new launch removes both plugs: GetBonus answers false again, and the last AddXP leaves
    // the sum at 3 where a surviving plug would make it 6.
    Relaunch();
    EXPECT_FALSE(cross::BonusCrystalController::GetBonus.IsSet());
    EXPECT_FALSE(cross::BonusCrystalController::GetBonus());
    cross::PlayerLevelController::AddXP(static_cast<TypeMeteorit>(3), nullptr, false);
    EXPECT_EQ(g_xp, 3);
}

}  // namespace
}  // namespace rb::game
