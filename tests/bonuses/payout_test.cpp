// What the bonus meteors and the chest pay: the crystal a small meteor drops, the free upgrade
// of a medium one with its flying icon, and the chest's prize.
#include <limits>

#include "bonuses/bonus_fixture.h"
#include "economy/upgrade_manager.h"
#include "frame/save_keys.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"

namespace rb::game::bonus_test {
namespace {

// A crystal dropped by a meteor with DefaultMoney 250 grows in at the meteor and pays 500.
TEST_F(BonusTest, ACrystalPaysTwiceItsMeteorsDefaultMoney) {
    HoldMeteors();
    MeteorController* meteor = SpawnMeteor(TypeMeteorit::minis, {0.5f, 5, 0});
    meteor->DefaultMoney = 250;
    const int32_t out = Out(Crystal());
    BonusCrystalController::Single()->AddBonus(&meteor->gameObject(), meteor->DefaultMoney);
    ASSERT_EQ(Out(Crystal()), out + 1);
    auto* crystal = spawner->ToParent->children().back()->GetComponentInChildren<BonusCrystal>();
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->CountPlus, 500);
    EXPECT_EQ(crystal->root()->position(), meteor->gameObject().position());
    EXPECT_FLOAT_EQ(crystal->root()->localScale().x, 0.35f);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(crystal->root()->localScale().x, 1.0f);
    EXPECT_EQ(LevelBonusEvents().back(), (std::pair<std::string, std::string>{"Crystal", "Killed"}));

    const int64_t balance = Balance();
    crystal->StartEffect();
    EXPECT_EQ(Balance(), balance + 500);
    EXPECT_EQ(LevelBonusEvents().back(), (std::pair<std::string, std::string>{"Crystal", "Reward"}));
}

// The pay of a crystal saturates instead of overflowing.
TEST_F(BonusTest, ACrystalOfAHugeMeteorSaturates) {
    MeteorController* meteor = SpawnMeteor(TypeMeteorit::minis, kOnScreen);
    BonusCrystalController::Single()->AddBonus(&meteor->gameObject(), std::numeric_limits<int64_t>::max() / 2 + 1);
    auto* crystal = spawner->ToParent->children().back()->GetComponentInChildren<BonusCrystal>();
    ASSERT_NE(crystal, nullptr);
    EXPECT_EQ(crystal->CountPlus, std::numeric_limits<int64_t>::max());
}

// A medium bonus meteor destroyed: a free level of the lowest upgrade one second later, and the
// icon flies from the meteor to that upgrade's panel, on screen where the panel is, then goes back
// to its pool.
TEST_F(BonusTest, AFreeUpgradeFliesItsIconToThePanelAndGrantsALevel) {
    HoldMeteors();
    MeteorController* meteor = SpawnMeteor(TypeMeteorit::midle, {1, 5, 0});
    UpgradeManager* upgrades = UpgradeManager::Single();
    const int32_t before = UpgradeManager::Level(UpgradeKind::GunMain);
    const Template* icon = BonusLevelUpController::Single()->BonusPrefab;
    BonusLevelUpController::Single()->AddBonus(&meteor->gameObject());
    ASSERT_EQ(upgrades->lastFreeChoice(), 0);  // the first free upgrade is the lowest: all are equal
    ASSERT_EQ(Out(icon), 1);
    GameObject* flying = spawner->ToParent->children().back();
    EXPECT_EQ(upgrades->freeLevelsGranted(), 0) << "counted when granted, not when chosen";

    StepSeconds(0.5f);
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), before);
    EXPECT_TRUE(flying->activeInHierarchy());
    StepSeconds(0.55f);
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), before + 1);
    EXPECT_EQ(upgrades->freeLevelsGranted(), 1);
    EXPECT_EQ(Out(icon), 0);
    // Parked where it arrived (parking keeps the local pose; the flight parent and the pool both
    // sit at the origin): on screen, on the panel.
    const Rect panel = upgrades->UpdatePatels[0]->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 arrived = Screen(flying->position());
    EXPECT_NEAR(arrived.x, panel.center().x, panel.width * 0.5f);
    EXPECT_NEAR(arrived.y, panel.center().y, panel.height * 0.5f);
    EXPECT_EQ(LevelBonusEvents().back(), (std::pair<std::string, std::string>{"Level Up", "Killed"}));
}

// The upgrade manager gives a panel's position in the pixels of its screen canvas; the icon needs
// it in the world, where the camera shows it on the panel.
TEST_F(BonusTest, APanelsCanvasPositionIsTakenIntoTheWorld) {
    UpgradeManager* upgrades = UpgradeManager::Single();
    for (int i = 0; i < kUpgradeCount; ++i) {
        SCOPED_TRACE(i);
        GameObject* panel = upgrades->UpdatePatels[static_cast<std::size_t>(i)].Get();
        const Vec3 world = BonusLevelUpController::PanelWorldPoint(panel->position(), i);
        const Vec2 onScreen = Screen(world);
        EXPECT_NEAR(onScreen.x, panel->position().x, 0.5f);
        EXPECT_NEAR(onScreen.y, panel->position().y, 0.5f);
        EXPECT_LT(std::abs(world.y), 10.5f);  // in world units: inside the view, not pixels
        EXPECT_EQ(world.z, 0);
    }
}

TEST(LevelUpIcon, TurnsUprightTheShortWay) {
    struct Case {
        float meteor, target;
    } const cases[] = {{200, 360}, {90, 0}, {180, 0}, {180.5f, 360}, {0, 0}, {560, 360}, {-90, 360}, {-200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meteor);
        EXPECT_EQ(BonusLevelUpController::IconRotationTarget(c.meteor), c.target);
    }
}

// CurrentLayers 0, DefautMeteorValue 10, LayerValue 1, RandomLayerValue 0: v = 170, p from 170
// to 186, a prize from 1,700 to 1,860.
TEST_F(BonusTest, TheChestPrizeFollowsThePlayersProgress) {
    std::vector<int32_t> prizes;
    PrizeController* window = PrizeController::Single();
    meteors->DefautMeteorValue = 10;
    meteors->LayerValue = 1;
    meteors->RandomLayerValue = 0;
    Prefs::SetInt(SaveKeys::CurrentLayers, 0);
    const ChestBonus::PrizeRange range = ChestBonus::PrizeBase(0, 10, 1, 0);
    EXPECT_EQ(range.low, 170);
    EXPECT_EQ(range.high, 186);
    std::vector<bool> seen(17, false);
    for (int i = 0; i < 400; ++i) {
        ChestBonus* chest = SpawnBonus<ChestBonus>(Chest(), kOnScreen, false);
        chest->StartEffect();
        prizes.push_back(window->countPrize());  // the prize the window now offers
        Quiet();
    }
    ASSERT_EQ(prizes.size(), 400u);
    for (int32_t prize : prizes) {
        ASSERT_EQ(prize % 10, 0);
        ASSERT_GE(prize, 1700);
        ASSERT_LE(prize, 1860);
        seen[static_cast<std::size_t>(prize / 10 - 170)] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 17);  // every p from 170 to 186 came up
}

TEST(ChestPrize, IsComputedWideAndSaturates) {
    struct Case {
        int32_t layers;
        float value, layer, random;
        int64_t low, high;
    } const cases[] = {
        {0, 10, 1, 0, 170, 186},
        {0, 10, 1, 0.5f, 175, 191},
        {-50, 10, 1, 0, 170, 186},      // a level count below 0 is taken as 0
        {0, 0.5f, 0, 0, 0, 0},          // v x 1.1 not above v: p is v
        {6, 1, 1, 0, 101, 110},
        // k = 100004: k^2 passes 32 bits, and v is far beyond the window's 32-bit prize. The
        // value rests in single precision: 10 x 10000800017 rounds to 100008001536.
        {100000, 10, 1, 0, 100008001536, 110008801688},
        {std::numeric_limits<int32_t>::max(), 1e30f, 1e30f, 0, std::numeric_limits<int64_t>::max(),
         std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        const ChestBonus::PrizeRange r = ChestBonus::PrizeBase(c.layers, c.value, c.layer, c.random);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
    }
    EXPECT_EQ(ChestBonus::Prize(186), 1860);
    EXPECT_EQ(ChestBonus::Prize(214748364), 2147483640);
    EXPECT_EQ(ChestBonus::Prize(214748365), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(ChestBonus::Prize(std::numeric_limits<int64_t>::max()), std::numeric_limits<int32_t>::max());
}

// Far into the game the chest still offers a prize, the largest the window can take.
TEST_F(BonusTest, AChestFarIntoTheGameOffersTheLargestPrize) {
    Prefs::SetInt(SaveKeys::CurrentLayers, std::numeric_limits<int32_t>::max());
    SpawnBonus<ChestBonus>(Chest())->StartEffect();
    EXPECT_EQ(PrizeController::Single()->countPrize(), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace rb::game::bonus_test
