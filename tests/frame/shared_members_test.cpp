// The shared members (flags, events and plugs): their start values, that every launch restores
// them, and that an installed plug replaces the fallback.
#include <gtest/gtest.h>

#include "frame/safety_action.h"
#include "frame/shared_economy_bonuses.h"
#include "frame_fixture.h"

namespace rb::game {
namespace {

using SharedMembersTest = frame_test::FrameTest;

// One row per flag, holding the address of the live shared value, so the loops below read and
// write the real thing; the name labels the failure message, since all rows share one EXPECT.
struct Flag {
    const char* name;
    StaticValue<bool>* flag;
    bool start;
};
// A flag missing from this table goes unchecked, so a new shared flag needs a row here. The start
// column holds expected values written out by hand, independent of the declarations.
const Flag kFlags[] = {
    {"BonusClass.isActive", &shared::BonusClass::isActive, false},
    {"IceBonus.isOn", &shared::IceBonus::isOn, false},
    {"BonusSuperLaser.isOn", &shared::BonusSuperLaser::isOn, false},
    {"BonusSuperLaser.isSpawn", &shared::BonusSuperLaser::isSpawn, false},
    {"PrizeController.isEnable", &shared::PrizeController::isEnable, true},
};

TEST_F(SharedMembersTest, FlagsStartAtTheirValuesAndEveryLaunchRestoresThem) {
    for (const Flag& f : kFlags) EXPECT_EQ(static_cast<bool>(*f.flag), f.start) << f.name;
    // Inverting, rather than writing one fixed value, moves each flag off its own start: isEnable
    // goes to false and the others to true. Any flag the relaunch skipped then fails the last
    // loop.
    for (const Flag& f : kFlags) *f.flag = !f.start;
    Relaunch();
    for (const Flag& f : kFlags) EXPECT_EQ(static_cast<bool>(*f.flag), f.start) << f.name;
}

// Both handlers raise the same count, so calls == 1 below also shows that the laser event did not
// reach the FreezeStatus handler.
struct Counter {
    int calls = 0;
    bool lastBool = false;
    float lastFloat = 0;
    void Bool(bool b) { ++calls, lastBool = b; }
    void BoolFloat(bool b, float f) { ++calls, lastBool = b, lastFloat = f; }
};

TEST_F(SharedMembersTest, EventsStartWithoutSubscribersAtEveryLaunch) {
    Counter c;
    // This subscription is not raised in the test. It is here so that Empty() after the relaunch
    // has something to prove.
    shared::IceBonus::FreezeStatus.Add(&c, &Counter::Bool);
    shared::BonusSuperLaser::SuperLaserStatus.Add(&c, &Counter::BoolFloat);

    SafetyAction::SafeInvoke(shared::BonusSuperLaser::SuperLaserStatus, true, 2.0f);
    EXPECT_TRUE(c.lastBool);
    EXPECT_EQ(c.lastFloat, 2.0f);
    EXPECT_EQ(c.calls, 1);

    Relaunch();
    EXPECT_TRUE(shared::IceBonus::FreezeStatus.Empty());
    EXPECT_TRUE(shared::BonusSuperLaser::SuperLaserStatus.Empty());
}

TEST_F(SharedMembersTest, UnpluggedOperationsGiveNeutralAnswers) {
    EXPECT_FALSE(shared::BonusCrystalController::GetBonus());
    EXPECT_FALSE(shared::BonusLevelUpController::GetBonus());
    EXPECT_FALSE(shared::BonusSuperLaser::GetBonus());
    EXPECT_EQ(shared::SpeedController::SpeedSlider(), 100.0f);
    EXPECT_GT(shared::BonusSuperLaser::PowerPercent(), 0.0f);
    // Operations without an answer simply do nothing.
    shared::BonusCrystalController::AddBonus(nullptr, 1000);
    // Neither call has a result to check; getting past them with no plug installed is the whole
    // test.
    shared::PrizeController::OpenPrize(5);
}

TEST_F(SharedMembersTest, InstalledPlugIsCalledUntilTheNextLaunch) {
    // The plug answers true because the fallback answers false, so the two cannot be confused.
    shared::BonusCrystalController::GetBonus.Set([] { return true; });
    EXPECT_TRUE(shared::BonusCrystalController::GetBonus());
    Relaunch();
    // IsSet is checked as well as the answer, because a plug that returned false would look just
    // like the fallback.
    EXPECT_FALSE(shared::BonusCrystalController::GetBonus.IsSet());
    EXPECT_FALSE(shared::BonusCrystalController::GetBonus());
}

}  // namespace
}  // namespace rb::game
