// The shared members (flags, events and plugs): their start values, that every launch restores
// them, and that an installed plug replaces the fallback.
#include <gtest/gtest.h>

#include "frame/shared_ads_shell.h"
#include "frame/shared_meteors_guns.h"
#include "frame_fixture.h"

namespace rb::game {
namespace {

using SharedMembersTest = frame_test::FrameTest;

struct Flag {
    const char* name;
    StaticValue<bool>* flag;
    bool start;
};
const Flag kFlags[] = {
    {"AdsBonusController.StatusBonusDoubleXP", &shared::AdsBonusController::StatusBonusDoubleXP, false},
    {"AdsBonusController.StatusBonusDoubleMoney", &shared::AdsBonusController::StatusBonusDoubleMoney, false},
    {"AdsBonusController.StatusBonusAutoMining", &shared::AdsBonusController::StatusBonusAutoMining, false},
};

TEST_F(SharedMembersTest, FlagsStartAtTheirValuesAndEveryLaunchRestoresThem) {
    for (const Flag& f : kFlags) EXPECT_EQ(static_cast<bool>(*f.flag), f.start) << f.name;
    for (const Flag& f : kFlags) *f.flag = !f.start;
    Relaunch();
    for (const Flag& f : kFlags) EXPECT_EQ(static_cast<bool>(*f.flag), f.start) << f.name;
}

struct Counter {
    int calls = 0;
    bool lastBool = false;
    void None() { ++calls; }
    void Bool(bool b) { ++calls, lastBool = b; }
};

TEST_F(SharedMembersTest, EventsStartWithoutSubscribersAtEveryLaunch) {
    Counter c;
    shared::WaveController::WaveStatus.Add(&c, &Counter::Bool);
    shared::AdsBonusController::AutoMiningAction.Add(&c, &Counter::None);

    SafetyAction::SafeInvoke(shared::WaveController::WaveStatus, true);
    EXPECT_TRUE(c.lastBool);
    shared::AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(c.calls, 2);

    Relaunch();
    EXPECT_TRUE(shared::WaveController::WaveStatus.Empty());
    shared::AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(c.calls, 2);
}

TEST_F(SharedMembersTest, UnpluggedOperationsGiveNeutralAnswers) {
    EXPECT_FALSE(shared::AdRewardController::isCanReward());
    EXPECT_EQ(shared::MainAutoLaserController::TargetMeteor(), nullptr);
    EXPECT_EQ(shared::MainAutoLaserController::TargetBonus(), nullptr);
    EXPECT_FALSE(shared::MainAutoLaserController::isMoveToTarget());
    // Operations without an answer simply do nothing.
    shared::AutoLaserToggle::Check();
    EXPECT_FALSE(shared::AutoLaserToggle::Check.IsSet());
}

TEST_F(SharedMembersTest, InstalledPlugIsCalledUntilTheNextLaunch) {
    shared::AdRewardController::isCanReward.Set([] { return true; });
    EXPECT_TRUE(shared::AdRewardController::isCanReward());
    Relaunch();
    EXPECT_FALSE(shared::AdRewardController::isCanReward.IsSet());
    EXPECT_FALSE(shared::AdRewardController::isCanReward());
}

}  // namespace
}  // namespace rb::game
