// Upgrade prices with their rounding, the effects per level, and what the scene's speed values
// give the mining tick at every level the game can reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

using UpgradePriceTest = ProgressTest;

void SetLevel(UpgradeKind kind, int32_t level) {
    static constexpr std::string_view keys[kUpgradeCount] = {SaveKeys::UpgrGunMain, SaveKeys::UpgrXP,
                                                             SaveKeys::UpgrSpeed, SaveKeys::UpgrOffline};
    Prefs::SetInt(keys[static_cast<int>(kind)], level);
}

// The mining link's tick interval: the logarithm of (base x 100) to the base GetSpeed(), with
// base 0.48 on the main gun and 0.98 on a side gun.
float MainGunInterval(float speed) { return std::log(0.48f * 100.0f) / std::log(speed); }
float SideGunInterval(float speed) { return std::log(0.98f * 100.0f) / std::log(speed); }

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

TEST_F(UpgradePriceTest, TickIntervalAtSpeed100_150_200) {
    struct Case {
        float speed, mainGun, sideGun;
    };
    const Case cases[] = {{100, 0.8406f, 0.9956f}, {150, 0.7726f, 0.9150f}, {200, 0.7306f, 0.8654f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(MainGunInterval(c.speed), c.mainGun, 5e-4f) << c.speed;
        EXPECT_NEAR(SideGunInterval(c.speed), c.sideGun, 5e-4f) << c.speed;
    }
    // The scene's speed levels 0, 25 and 50 are exactly those speeds.
    MakeUpgrades(true);
    for (int32_t level : {0, 25, 50}) {
        SetLevel(UpgradeKind::Speed, level);
        EXPECT_FLOAT_EQ(upgrades->GetSpeed(), cases[level / 25].speed);
    }
}

// Every speed level from 0 to the maximum gives both guns a positive, finite interval that never
// grows with the level; the field initialisers would not (their speed 0.5 makes it negative).
TEST_F(UpgradePriceTest, EveryReachableSpeedLevelGivesAPositiveFiniteInterval) {
    MakeUpgrades(false);
    EXPECT_LT(MainGunInterval(upgrades->GetSpeed()), 0.0f);

    ApplyUpgradeSceneValues(*upgrades);
    float lastMain = std::numeric_limits<float>::infinity();
    for (int32_t level = 0; level <= UpgradeManager::_maxLevl; ++level) {
        SetLevel(UpgradeKind::Speed, level);
        const float speed = upgrades->GetSpeed();
        const float main = MainGunInterval(speed);
        const float side = SideGunInterval(speed);
        ASSERT_GT(speed, 1.0f) << level;
        ASSERT_TRUE(std::isfinite(main) && main > 0) << level;
        ASSERT_TRUE(std::isfinite(side) && side > 0) << level;
        ASSERT_LE(main, lastMain) << level;
        lastMain = main;
    }
    EXPECT_NEAR(lastMain, std::log(48.0f) / std::log(40100.0f), 1e-5f);  // speed 100 + 2 x 20000
}

}  // namespace
}  // namespace rb::game::progress_test
