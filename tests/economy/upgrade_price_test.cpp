// Upgrade prices with their rounding, the effects per level, and what the scene's speed values
// give the mining tick at every level the game can reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/safety_action.h"
#include "guns/mining_data.h"
#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

using UpgradePriceTest = ProgressTest;

void SetLevel(UpgradeKind kind, int32_t level) {
    static constexpr std::string_view keys[kUpgradeCount] = {SaveKeys::UpgrGunMain, SaveKeys::UpgrXP,
                                                             SaveKeys::UpgrSpeed, SaveKeys::UpgrOffline};
    Prefs::SetInt(keys[static_cast<int>(kind)], level);
}

// The two mining links of the guns (main and side), listening to the upgrades as in the game.
class UpgradeSpeedTest : public ProgressTest {
protected:
    // Two mining links paid and timed through the economy's port, as the scene hands it over.
    void MakeLinks(bool sceneValues) {
        MakeMoney(0);
        MakeUpgrades(sceneValues);
        mainLink = scene().CreateObject("MainLink")->AddComponent<MiningData>();
        mainLink->MainLaserGun = true;
        sideLink = scene().CreateObject("SideLink")->AddComponent<MiningData>();
        mainLink->SetEconomy(*money);
        sideLink->SetEconomy(*money);
        StepFrames(1);
    }
    // What a purchase of the speed upgrade does: a new saved level, then UpradeChange.
    void SpeedLevel(int32_t level) {
        SetLevel(UpgradeKind::Speed, level);
        SafetyAction::SafeInvoke(upgrades->UpradeChange);
    }
    MiningData* mainLink = nullptr;
    MiningData* sideLink = nullptr;
};

TEST_F(UpgradePriceTest, PricesFollowTheTableForEveryUpgrade) {
    MakeUpgrades(false);
    struct Case {
        int32_t level;
        int64_t price;
    };
    // Small levels rise to the next multiple of 5 (45 = 40 + 5: a multiple of 5 still gains 5);
    // from ten million on the price is cut to thousands (999: 10 000 035 before the cut).
    const Case cases[] = {
        {0, 45},         {1, 75},          {2, 125},         {3, 195},         {4, 285},
        {5, 395},        {6, 525},         {7, 675},         {8, 845},         {9, 1'035},
        {10, 1'245},     {99, 100'035},    {316, 1'004'925}, {999, 10'000'000}, {1000, 10'020'000},
        {9999, 1'000'000'000}, {19999, 4'000'000'000},
    };
    for (UpgradeKind kind : kAllKinds) {
        for (const Case& c : cases) {
            SetLevel(kind, c.level);
            EXPECT_EQ(upgrades->GetPrice(kind), c.price) << "upgrade " << static_cast<int>(kind) << " level " << c.level;
        }
    }
}

TEST_F(UpgradePriceTest, EachUpgradeHasItsOwnCoefficient) {
    MakeUpgrades(false);
    upgrades->XPCoefficient = 1.5f;    // 1.5 x 40 = 60 -> 65
    upgrades->SpeedCoefficient = 0.3f; // 0.3 x 40 = 12 -> 15
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::GunMain), 45);
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::XP), 65);
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::Speed), 15);
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::Offline), 45);
}

TEST_F(UpgradePriceTest, RoundPriceCutsLikeTheAbbreviatedDisplay) {
    struct Case {
        int64_t in, out;
    };
    const Case cases[] = {
        {10'000'000, 10'000'000},                      // at a threshold: unchanged
        {10'000'999, 10'000'000},                      // above ten million: thousands
        {10'000'000'000, 10'000'000'000},              // still thousands
        {12'345'678'901, 12'345'000'000},              // above 10^10: millions
        {9'999'999'999'999, 9'999'999'000'000},        // below 10^13: millions
        {10'000'000'000'000, 10'000'000'000'000},      // at 10^13: still millions
        {12'345'678'901'234'567, 12'345'678'000'000'000},  // above 10^13: billions
        {9'999'999, 9'999'999},
        {-50'000'000, -50'000'000},                    // negatives are never cut
    };
    for (const Case& c : cases) {
        int64_t p = c.in;
        UpgradeManager::RoundPrice(p);
        EXPECT_EQ(p, c.out) << c.in;
    }
}

// A coefficient big enough to push the float price past the 64-bit range, and a damaged store
// with a level far past the maximum: the price saturates (and is cut), the effects saturate.
TEST_F(UpgradePriceTest, PricesAndEffectsSaturateInsteadOfOverflowing) {
    MakeUpgrades(false);
    upgrades->GunMainCoefficient = 1e30f;
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::GunMain), 9'223'372'036'000'000'000);

    for (UpgradeKind kind : kAllKinds) SetLevel(kind, std::numeric_limits<int32_t>::max());
    EXPECT_GT(upgrades->GetPrice(UpgradeKind::XP), 4'000'000'000);
    EXPECT_EQ(upgrades->GetXP(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(std::isfinite(upgrades->GetOffline()));
    EXPECT_GT(upgrades->GetSpeed(), 1.0f);

    // The price a maxed panel is dimmed by (level 20000 with the defaults), in single precision
    // as the table's other prices: 10 x 20001^2 + 30 comes out at 4 000 399 872 before rounding.
    SetLevel(UpgradeKind::Offline, UpgradeManager::_maxLevl);
    EXPECT_EQ(upgrades->GetPrice(UpgradeKind::Offline), 4'000'399'000);
}

TEST_F(UpgradePriceTest, EffectsPerLevelWithTheFieldInitialisersAndTheSceneValues) {
    MakeUpgrades(false);
    struct Case {
        int32_t level;
        float gunMain;
        int32_t xp;
        float speed;
        float offline;
    };
    const Case cases[] = {{0, 5, 5, 0.5f, 5}, {1, 15, 7, 0.7f, 7}, {2, 25, 9, 0.9f, 13}, {3, 35, 11, 1.1f, 23}};
    for (const Case& c : cases) {
        for (UpgradeKind kind : kAllKinds) SetLevel(kind, c.level);
        EXPECT_FLOAT_EQ(upgrades->GetGunMain(), c.gunMain) << c.level;
        EXPECT_EQ(upgrades->GetXP(), c.xp) << c.level;
        EXPECT_FLOAT_EQ(upgrades->GetSpeed(), c.speed) << c.level;
        EXPECT_FLOAT_EQ(upgrades->GetOffline(), c.offline) << c.level;
    }
    ApplyUpgradeSceneValues(*upgrades);
    for (int32_t level : {0, 1, 25, 20000}) {
        SetLevel(UpgradeKind::Speed, level);
        EXPECT_FLOAT_EQ(upgrades->GetSpeed(), 100.0f + 2.0f * static_cast<float>(level)) << level;
    }
}

// The scene's speed levels 0, 25 and 50 are the speeds 100, 150 and 200.
TEST_F(UpgradeSpeedTest, TickIntervalAtSpeed100_150_200) {
    MakeLinks(true);
    struct Case {
        int32_t level;
        float speed, mainGun, sideGun;
    };
    const Case cases[] = {{0, 100, 0.8406f, 0.9956f}, {25, 150, 0.7726f, 0.9150f}, {50, 200, 0.7306f, 0.8654f}};
    for (const Case& c : cases) {
        SpeedLevel(c.level);
        EXPECT_FLOAT_EQ(upgrades->GetSpeed(), c.speed);
        EXPECT_NEAR(mainLink->tickInterval(), c.mainGun, 5e-4f) << c.speed;
        EXPECT_NEAR(sideLink->tickInterval(), c.sideGun, 5e-4f) << c.speed;
    }
}

// Every speed level from 0 to the maximum gives both links a positive, finite interval that
// never grows with the level, each one taken from the upgrade (the link keeps its last interval
// and warns when the speed gives none).
TEST_F(UpgradeSpeedTest, EveryReachableSpeedLevelGivesAPositiveFiniteInterval) {
    frame_test::LogCapture log;
    MakeLinks(true);
    float lastMain = std::numeric_limits<float>::infinity();
    float lastSide = lastMain;
    for (int32_t level = 0; level <= UpgradeManager::_maxLevl; ++level) {
        SpeedLevel(level);
        const float main = mainLink->tickInterval();
        const float side = sideLink->tickInterval();
        ASSERT_TRUE(std::isfinite(main) && main > 0) << level;
        ASSERT_TRUE(std::isfinite(side) && side > 0) << level;
        ASSERT_LE(main, lastMain) << level;
        ASSERT_LE(side, lastSide) << level;
        lastMain = main, lastSide = side;
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_NEAR(lastMain, std::log(48.0f) / std::log(40100.0f), 1e-5f);  // speed 100 + 2 x 20000
}

// The field initialisers give a speed of 0.5, whose logarithm is negative: the reason the scene
// sets its own speed values.
TEST_F(UpgradeSpeedTest, TheFieldInitialisersGiveNoUsableInterval) {
    frame_test::LogCapture log;
    MakeLinks(false);
    EXPECT_FLOAT_EQ(upgrades->GetSpeed(), 0.5f);
    EXPECT_FALSE(log.lines.empty());
    EXPECT_FLOAT_EQ(mainLink->tickInterval(), MiningData::_timeToGet);  // never updated
}

}  // namespace
}  // namespace rb::game::progress_test
