// The shared members (flags, events and plugs): their start values, that every launch restores
// them, and that an installed plug replaces the fallback.
#include <gtest/gtest.h>

#include "frame/shared_ads_shell.h"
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
    void None() { ++calls; }
};

TEST_F(SharedMembersTest, EventsStartWithoutSubscribersAtEveryLaunch) {
    Counter c;
    shared::AdsBonusController::AutoMiningAction.Add(&c, &Counter::None);

    shared::AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(c.calls, 1);

    Relaunch();
    shared::AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(c.calls, 1);
}

TEST_F(SharedMembersTest, UnpluggedOperationsGiveNeutralAnswers) {
    EXPECT_FALSE(shared::AdRewardController::isCanReward());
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
