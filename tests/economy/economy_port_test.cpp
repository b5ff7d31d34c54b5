// The money as the economy's port: until it is handed the upgrades and the player level it
// answers as the null port (a plain gun at level 0, experience going nowhere); once handed them,
// what the guns and the meteors ask reaches them, the purchase event included.
#include <gtest/gtest.h>

#include "meteors/type_meteorit.h"
#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

using EconomyPortTest = ProgressTest;

int g_changes = 0;
void CountChange() { ++g_changes; }

TEST_F(EconomyPortTest, TheMoneyAnswersAsTheNullPortUntilHandedTheUpgradesAndTheLevel) {
    MakeSound();
    MakeMoney(50);
    EconomyPort& port = *money;
    NullEconomyPort& none = NullEconomyPort::Instance();
    EXPECT_EQ(port.GetGunMain(), none.GetGunMain());
    EXPECT_EQ(port.GetSpeed(), none.GetSpeed());
    EXPECT_GT(port.GetSpeed(), 1.0f) << "the base of the mining tick's logarithm";
    EXPECT_EQ(&port.UpradeChange(), &none.UpradeChange());
    port.AddXP(TypeMeteorit::big, nullptr, false);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 0) << "experience goes nowhere";

    MakeUpgrades();
    MakeLevel();
    StepFrames(1);
    Prefs::SetInt(SaveKeys::UpgrGunMain, 2);
    EXPECT_FLOAT_EQ(port.GetGunMain(), upgrades->GetGunMain());
    EXPECT_FLOAT_EQ(port.GetGunMain(), 25.0f);
    EXPECT_FLOAT_EQ(port.GetSpeed(), upgrades->GetSpeed());

    g_changes = 0;
    port.UpradeChange().Add(&CountChange);
    upgrades->UpgradeSpeedOn();  // $ 45 of the 50
    upgrades->UpgradeSpeedOn();  // refused, and announced all the same
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::Speed), 1);
    EXPECT_EQ(g_changes, 2);
    EXPECT_FLOAT_EQ(port.GetSpeed(), upgrades->GetSpeed());

    port.AddXP(TypeMeteorit::big, nullptr, false);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 25 + upgrades->GetXP());
    port.AddXP(TypeMeteorit::big, nullptr, true);  // shown only
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 25 + upgrades->GetXP());
}

}  // namespace
}  // namespace rb::game::progress_test
