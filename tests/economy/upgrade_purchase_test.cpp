// Buying upgrades: the panel texts and affordability look, a purchase with just enough money
// (charged, saved to disk at once, announced), a refused one, the maximum level, and the money
// spent figure.
#include <gtest/gtest.h>

#include <string>

#include "app/alloc_counter.h"
#include "economy/extensions.h"
#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

class UpgradePurchaseTest : public ProgressTest {
protected:
    void Make(int64_t balance, bool sceneValues = true) {
        MakeSound();
        MakeMoney(balance);
        MakeUpgrades(sceneValues);
        upgrades->UpradeChange.Add(&Count);
        StepFrames(1);
    }

    static void Count() { ++s_changes; }
    static inline int s_changes = 0;

    void SetUp() override { s_changes = 0; }
};

TEST_F(UpgradePurchaseTest, FreshGameShowsTheFirstLevelsAndDimsWhatItCannotAfford) {
    Make(44, false);
    StepSeconds(0.2f);  // the 0.1 s fades have ended
    EXPECT_EQ(effects[0]->text(), "20 gw");
    EXPECT_EQ(effects[1]->text(), "+5 XP");
    EXPECT_EQ(effects[3]->text(), "+$5/min");
    for (int i = 0; i < kUpgradeCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prices[static_cast<std::size_t>(i)]->text(), "$ 45");
        EXPECT_FLOAT_EQ(backgrounds[static_cast<std::size_t>(i)]->alpha(), 0.4f);
        EXPECT_FLOAT_EQ(prices[static_cast<std::size_t>(i)]->alpha(), 0.5f);
    }
    // The scene's speed values show the gain over the base speed of 100.
    ApplyUpgradeSceneValues(*upgrades);
    upgrades->Awake();  // the texts are written at creation
    EXPECT_EQ(effects[2]->text(), "+0%");

    // One more coin and the balance covers every price: the money manager's refresh undims them.
    money->SetMoney(1);
    StepSeconds(0.3f);
    for (int i = 0; i < kUpgradeCount; ++i) {
        EXPECT_FLOAT_EQ(backgrounds[static_cast<std::size_t>(i)]->alpha(), 1.0f) << i;
        EXPECT_FLOAT_EQ(prices[static_cast<std::size_t>(i)]->alpha(), 1.0f) << i;
    }
}

// The purchase reaches the disk with the new level and the charged balance together: closing
// the store without another save and opening it again finds both.
TEST_F(UpgradePurchaseTest, PurchaseWithExactMoneyChargesSavesAndAnnouncesIt) {
    frame_test::TempDir dir;
    ASSERT_TRUE(services.store.Open(dir.path()).ok());
    Make(45);
    const uint64_t playsBefore = plays();

    upgrades->UpgradeGunMainOn();

    EXPECT_EQ(money->GetMoney(false), 0);
    EXPECT_EQ(Saved(SaveKeys::UpgrGunMain), 1);
    EXPECT_EQ(effects[0]->text(), "40 gw");
    EXPECT_EQ(prices[0]->text(), "$ 75");
    EXPECT_EQ(upgrades->moneySpent(), 45);
    EXPECT_EQ(s_changes, 1);
    ASSERT_EQ(plays(), playsBefore + 1);
    EXPECT_TRUE(lastPlayWas(Sounds::PurchaseSound));
    ASSERT_EQ(services.analytics.events.size(), 1u);
    EXPECT_EQ(services.analytics.events[0].title, "4. Upgrades");
    EXPECT_EQ(services.analytics.events[0].params,
              (std::vector<std::pair<std::string, std::string>>{{"Main Laser", "Level: 1"}}));

    services.store.Close();
    ASSERT_TRUE(services.store.Open(dir.path()).ok());
    EXPECT_EQ(Saved(SaveKeys::UpgrGunMain), 1);
    EXPECT_EQ(SaveManager::GetInt64(SaveKeys::TotalMoney), 0);
}

TEST_F(UpgradePurchaseTest, ShortOfMoneyTheUpgradeIsRefusedButStillAnnouncedAsAChange) {
    Make(44);
    for (UpgradeKind kind : kAllKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        const int before = s_changes;
        switch (kind) {
            case UpgradeKind::GunMain: upgrades->UpgradeGunMainOn(); break;
            case UpgradeKind::XP: upgrades->UpgradeXPOn(); break;
            case UpgradeKind::Speed: upgrades->UpgradeSpeedOn(); break;
            case UpgradeKind::Offline: upgrades->UpgradeOfflineOn(); break;
        }
        EXPECT_EQ(UpgradeManager::Level(kind), 0);
        EXPECT_TRUE(lastPlayWas(Sounds::Unavail));
        EXPECT_EQ(s_changes, before + 1);
    }
    EXPECT_EQ(money->GetMoney(false), 44);
    EXPECT_EQ(upgrades->moneySpent(), 0);
    EXPECT_TRUE(services.analytics.events.empty());
}

TEST_F(UpgradePurchaseTest, AtTheMaximumLevelTheButtonDoesNothing) {
    Prefs::SetInt(SaveKeys::UpgrSpeed, UpgradeManager::_maxLevl);
    Make(100'000'000'000);
    EXPECT_EQ(prices[2]->text(), "Lvl Max");
    const uint64_t playsBefore = plays();

    upgrades->UpgradeSpeedOn();

    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::Speed), UpgradeManager::_maxLevl);
    EXPECT_EQ(money->GetMoney(false), 100'000'000'000);
    EXPECT_EQ(plays(), playsBefore);
    EXPECT_EQ(s_changes, 0);
    EXPECT_TRUE(services.analytics.events.empty());
}

TEST_F(UpgradePurchaseTest, LargePricesShowAbbreviatedWithoutDroppedDigits) {
    Prefs::SetInt(SaveKeys::UpgrOffline, 1000);
    Prefs::SetInt(SaveKeys::UpgrXP, 999);
    Make(0);
    const std::string hair(Extensions::kHairSpace);
    EXPECT_EQ(prices[3]->text(), "$ 10" + hair + "020K");
    EXPECT_EQ(prices[1]->text(), "$ 10" + hair + "000" + hair + "000");  // ten million: not cut
}

TEST_F(UpgradePurchaseTest, MoneySpentAddsUpEveryPaidLevel) {
    Make(1000);
    upgrades->UpgradeGunMainOn();  // 45
    upgrades->UpgradeGunMainOn();  // 75
    upgrades->UpgradeXPOn();       // 45
    EXPECT_EQ(upgrades->moneySpent(), 165);
    EXPECT_EQ(money->GetMoney(false), 1000 - 165);
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::GunMain), 125);
}

// The panel refresh follows the balance many times a second while the guns mine; once its fades
// have run, dimming and undimming the panels allocates nothing.
TEST_F(UpgradePurchaseTest, AffordabilityRefreshAllocatesNothingOnceWarm) {
    Make(44);
    auto swing = [&] {
        money->SetMoney(10);   // 54: every panel bright
        StepSeconds(0.3f);
        money->SetMoney(-10);  // 44: every panel dim
        StepSeconds(0.3f);
    };
    swing();
    const uint64_t before = alloc::Count();
    for (int i = 0; i < 5; ++i) swing();
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_FLOAT_EQ(backgrounds[0]->alpha(), 0.4f);
}

}  // namespace
}  // namespace rb::game::progress_test
