// The free upgrade of the level-up bonus: which upgrade it picks (lowest, random, lowest, ...),
// when it lands, what it costs (nothing) and what it announces.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

class UpgradeFreeTest : public ProgressTest {
protected:
    void Make(int gun, int xp, int speed, int offline, int64_t balance = 0) {
        Prefs::SetInt(SaveKeys::UpgrGunMain, gun);
        Prefs::SetInt(SaveKeys::UpgrXP, xp);
        Prefs::SetInt(SaveKeys::UpgrSpeed, speed);
        Prefs::SetInt(SaveKeys::UpgrOffline, offline);
        MakeSound();
        MakeMoney(balance);
        MakeUpgrades();
        StepFrames(1);  // first active: the panel positions are remembered
    }
    std::array<int32_t, kUpgradeCount> Levels() const {
        std::array<int32_t, kUpgradeCount> out{};
        for (int i = 0; i < kUpgradeCount; ++i) out[static_cast<std::size_t>(i)] = UpgradeManager::Level(kAllKinds[i]);
        return out;
    }
};

TEST_F(UpgradeFreeTest, FirstFreeUpgradeTakesTheFirstLowestAndLandsAfterTheDelayForFree) {
    Make(3, 1, 1, 2, 500);
    const uint64_t playsBefore = plays();

    const Vec3 at = upgrades->UpgradeLow(0.5f);

    EXPECT_EQ(upgrades->lastFreeChoice(), 1);
    EXPECT_FLOAT_EQ(at.x, 200.0f);  // the XP panel, the second of four
    EXPECT_FLOAT_EQ(at.y, 50.0f);
    StepSeconds(0.4f);
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::XP), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Levels(), (std::array<int32_t, kUpgradeCount>{3, 2, 1, 2}));
    EXPECT_EQ(money->GetMoney(false), 500);
    EXPECT_EQ(upgrades->moneySpent(), 0);
    EXPECT_EQ(plays(), playsBefore);  // no purchase sound
    ASSERT_EQ(services.analytics.events.size(), 1u);
    EXPECT_EQ(services.analytics.events[0].params,
              (std::vector<std::pair<std::string, std::string>>{{"XP", "Level: 2"}}));
}

TEST_F(UpgradeFreeTest, ChoicesAlternateBetweenTheLowestAndARandomOne) {
    Make(3, 1, 1, 2);
    upgrades->UpgradeLow(0);  // lowest: XP -> 3, 2, 1, 2
    StepFrames(2);
    upgrades->UpgradeLow(0);  // random
    StepFrames(2);
    const int random = upgrades->lastFreeChoice();
    ASSERT_GE(random, 0);
    ASSERT_LT(random, kUpgradeCount);
    upgrades->UpgradeLow(0);  // the lowest again: Speed, unless the random one raised it to a tie
    EXPECT_EQ(upgrades->lastFreeChoice(), random == 2 ? 1 : 2);

    // The random draws reach every upgrade, the last one included.
    std::set<int> drawn;
    for (int i = 0; i < 80; ++i) {
        upgrades->UpgradeLow(0);
        if (i % 2 == 0) drawn.insert(upgrades->lastFreeChoice());
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(UpgradeFreeTest, FreeLevelAddsOnTopOfAPurchaseMadeMeanwhileAndNothingAtTheMaximum) {
    Make(0, 1, 1, 1, 45);
    upgrades->UpgradeLow(0.5f);  // GunMain, the lowest
    upgrades->UpgradeGunMainOn();
    StepSeconds(0.6f);
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), 2);
    EXPECT_EQ(money->GetMoney(false), 0);
    EXPECT_EQ(upgrades->freeLevelsGranted(), 1);

    for (UpgradeKind kind : kAllKinds) {
        const std::string_view keys[] = {SaveKeys::UpgrGunMain, SaveKeys::UpgrXP, SaveKeys::UpgrSpeed, SaveKeys::UpgrOffline};
        Prefs::SetInt(keys[static_cast<int>(kind)], UpgradeManager::_maxLevl);
    }
    const std::size_t events = services.analytics.events.size();
    upgrades->UpgradeLow(0.1f);
    StepSeconds(0.2f);
    EXPECT_EQ(Levels(), (std::array<int32_t, kUpgradeCount>{20000, 20000, 20000, 20000}));
    EXPECT_EQ(services.analytics.events.size(), events);
    EXPECT_EQ(upgrades->freeLevelsGranted(), 1) << "a free upgrade at the maximum grants no level";
}

}  // namespace
}  // namespace rb::game::progress_test
