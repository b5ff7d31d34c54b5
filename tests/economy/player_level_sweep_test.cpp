// The level-up in the whole game scene: the meteor that completes a level sweeps the field (the
// swept meteors pay out and show their icons but give no XP) and stops the player's aim, and the scene's wiring of the
// upgrade panel, the level bar and the headless figures.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "economy/mining_controller.h"
#include "economy/player_level_controller.h"
#include "economy/upgrade_manager.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "guns/touch_controller.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/services/launch_options.h"
#include "platform/services/run_summary.h"
#include "platform/store/prefs.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "pool/vesk_pool.h"
#include "scene/game_scene.h"
#include "scene/progress_objects.h"
#include "support/step_seconds.h"
#include "support/spawn_visible.h"

namespace rb::game {
namespace {

using VeskPoolObject::VeskPool;

// The whole game scene with the spawner stopped and the field empty; meteors stay where a test
// puts them.
class PlayerLevelSweepTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(1);  // start-up has run (and wiped the fresh store)
        spawner = SpawnMeteorPoint::Single();
        spawner->StartSpawn(false);
        VeskPool::DespawnAll();
        shared::SpeedController::SpeedSlider.Set([] { return 0.0f; });
        StepFrames(1);
    }
    void StepSeconds(float seconds) { StepFrames(test::FramesIn(seconds, kDt)); }

    // A meteor out of its pool at a world point with its layers dealt, seen by the camera.
    MeteorController* SpawnVisible(TypeMeteorit type, Vec3 at) { return test::SpawnVisible(*engine, *spawner, type, at); }
    static bool FieldEmpty() {
        return MeteorController::MeteorsCurrent->empty() && MeteorController::MeteorsOutside->empty();
    }

    SpawnMeteorPoint* spawner = nullptr;
    nlohmann::ordered_json Summary() {
        nlohmann::ordered_json out;
        RunSummary::AppendTo(out);
        return out;
    }
};

TEST_F(PlayerLevelSweepTest, TheMeteorThatCompletesALevelSweepsTheField) {
    MeteorController* big = SpawnVisible(TypeMeteorit::big, {-1.5f, 3, 0});
    MeteorController* midle = SpawnVisible(TypeMeteorit::midle, {1.5f, 1, 0});
    MeteorController* last = SpawnVisible(TypeMeteorit::minis, {0, 5, 0});
    Prefs::SetInt(SaveKeys::CurrentXP, 95);
    PlayerLevelController* level = PlayerLevelController::Single();
    MiningController* money = MiningController::Single();
    const int64_t left = big->CountMoney + midle->CountMoney;
    const int64_t balance = money->GetMoney(false);
    const int64_t destroyed = MeteorController::destroyedCount();
    const int64_t icons = level->iconsSent();
    TouchController::Single()->Activate();  // the player is aiming
    ASSERT_TRUE(TouchController::Single()->aiming());

    last->GetMoney(last->CountMoney, false, false);  // its last layer is spent: +10 XP

    EXPECT_EQ(Prefs::GetInt(SaveKeys::CurrentLvl), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CurrentLayers), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CurrentXP), 5);  // the swept two gave none
    EXPECT_TRUE(big->isDestroy);
    EXPECT_TRUE(midle->isDestroy);
    EXPECT_TRUE(FieldEmpty());
    EXPECT_EQ(MeteorController::destroyedCount(), destroyed + 3);
    EXPECT_EQ(money->GetMoney(false), balance + left);
    EXPECT_EQ(level->iconsSent(), icons + 5 + 9 + 7);
    EXPECT_FALSE(TouchController::Single()->aiming());

    StepSeconds(1.2f);
    auto* text = scene().Find(kLevelTextName)->GetComponent<Text>();
    EXPECT_EQ(text->text(), "2");
    EXPECT_EQ(Summary()["level"], 2);
}

TEST_F(PlayerLevelSweepTest, TheSceneWiresThePanelTheBarAndTheFigures) {
    EXPECT_EQ(scene().Find(kLevelTextName)->GetComponent<Text>()->text(), "1");
    UpgradeManager* upgrades = UpgradeManager::Single();
    EXPECT_FLOAT_EQ(upgrades->GetSpeed(), 100.0f);
    EconomyPort& economy = spawner->economy();  // what the meteors and the guns were handed
    EXPECT_FLOAT_EQ(economy.GetSpeed(), 100.0f);
    EXPECT_FLOAT_EQ(economy.GetGunMain(), 5.0f);

    GameObject* panel = scene().Find("GunMainPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->CompareTag("NoControll"));
    EXPECT_EQ(panel->FindChild("BuyButton/CountUpgrade")->GetComponent<Text>()->text(), "$ 45");
    EXPECT_EQ(panel->FindChild("Level")->GetComponent<Text>()->text(), "20 gw");
    EXPECT_EQ(scene().Find("SpeedPanel")->FindChild("Level")->GetComponent<Text>()->text(), "+0%");

    MiningController::Single()->SetMoney(45);
    panel->FindChild("BuyButton")->GetComponent<Button>()->Press();
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), 1);
    EXPECT_FLOAT_EQ(economy.GetGunMain(), 15.0f);
    MiningData* mainLink = MainLaser::Instance()->MiningGetData.Get();
    ASSERT_NE(mainLink, nullptr);
    EXPECT_EQ(mainLink->CountToGet, 15) << "the purchase reached the main gun through the port";

    const nlohmann::ordered_json summary = Summary();
    EXPECT_EQ(summary["level"], 1);
    EXPECT_EQ(summary["xp"], 0);
    EXPECT_EQ(summary["upgrades"], (nlohmann::json{{"GunMain", 1}, {"XP", 0}, {"Speed", 0}, {"Offline", 0}}));
    EXPECT_EQ(summary["money_spent"], 45);
}

}  // namespace
}  // namespace rb::game
