// The auto-mining switch: restored from "ToggleAutoLaser" at start-up without a sound, a save
// or an analytics event; the player's flips play, save and report; a boost shows on it.
#include <gtest/gtest.h>

#include <string>

#include "bonuses/bonus_class.h"
#include "bonuses/meteor_bonus_spawn_controller.h"
#include "ads/ads_bonus_controller.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "guns/auto_laser_toggle.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/main_laser.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/render/sprites.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "pool/vesk_pool.h"
#include "scene/game_scene.h"

namespace rb::game {
namespace {

class AutoToggleTest : public frame_test::FrameTest {
protected:
    // Launches the game on a store that was written by this build before (so start-up keeps it),
    // with the switch saved as `saved` (nothing saved when negative), and plays past the restore.
    void Launch(int saved) {
        Prefs::SetInt(SaveKeys::StartSetting, 1);
        Prefs::SetInt(SaveKeys::SaveOk, 1);
        Prefs::SetInt(SaveKeys::SoundOn, 1);
        if (saved >= 0) Prefs::SetInt(SaveKeys::ToggleAutoLaser, saved);
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(1);
        toggle = AutoLaserToggle::Instance();
        eventsBefore = services.analytics.events.size();
        playsBefore = services.audio.oneShotCount();
        ASSERT_FALSE(toggle->isStart);
        StepFrames(20);  // past the 0.25 s of start-up
        ASSERT_TRUE(toggle->isStart);
    }

    int ToggleEvents(const char* parameter) const {
        int n = 0;
        for (const auto& e : services.analytics.events)
            for (const auto& [name, value] : e.params)
                if (name == "Auto Mining (Toggle)" && value == parameter) ++n;
        return n;
    }
    bool LastSoundWasButton() const {
        return services.audio.oneShotCount() > 0 &&
               services.audio.RecentOneShot(0).clip ==
                   SoundController::Single()->SoundsList[static_cast<std::size_t>(Sounds::Button)];
    }
    bool IsOn() const { return toggle->ToggleLaser->isOn(); }

    AutoLaserToggle* toggle = nullptr;
    std::size_t eventsBefore = 0;
    uint64_t playsBefore = 0;
};

TEST_F(AutoToggleTest, StartUpRestoresTheSavedOnPositionSilently) {
    Launch(1);
    EXPECT_TRUE(IsOn());
    EXPECT_TRUE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_TRUE(MainLaser::Single()->isAuto);  // the event reached the main gun
    EXPECT_EQ(toggle->TextOnOff->text(), "ON");
    EXPECT_EQ(toggle->ToggleImage->sprite(), toggle->ToggleTexture[1]);
    EXPECT_EQ(services.audio.oneShotCount(), playsBefore);
    EXPECT_EQ(ToggleEvents("ON") + ToggleEvents("OFF"), 0);
}

TEST_F(AutoToggleTest, StartUpLeavesAnUnsavedSwitchOffAndWritesNothing) {
    Launch(-1);
    EXPECT_FALSE(IsOn());
    EXPECT_FALSE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_EQ(toggle->TextOnOff->text(), "OFF");
    EXPECT_EQ(toggle->ToggleImage->sprite(), toggle->ToggleTexture[0]);
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::ToggleAutoLaser));
    EXPECT_EQ(services.audio.oneShotCount(), playsBefore);
    EXPECT_EQ(ToggleEvents("ON") + ToggleEvents("OFF"), 0);
}

TEST_F(AutoToggleTest, ThePlayersFlipsPlayTheButtonSaveAndReport) {
    Launch(-1);
    toggle->ToggleLaser->SetIsOn(true);
    EXPECT_TRUE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::ToggleAutoLaser), 1);
    EXPECT_TRUE(LastSoundWasButton());
    EXPECT_EQ(ToggleEvents("ON"), 1);
    EXPECT_EQ(services.analytics.events.back().title, "6. Other Bonus");

    const uint64_t plays = services.audio.oneShotCount();
    toggle->ToggleLaser->SetIsOn(false);
    EXPECT_FALSE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::ToggleAutoLaser), 0);
    EXPECT_EQ(services.audio.oneShotCount(), plays + 1);
    EXPECT_EQ(ToggleEvents("OFF"), 1);
    EXPECT_EQ(toggle->TextOnOff->text(), "OFF");
}

// Restored on, then flipped off by the player: auto aiming must be off for good. (If the restore
// switched auto aiming on twice, one frame subscription would outlive the flip, and a bonus the
// player's beam touches would turn the gun on by itself.)
TEST_F(AutoToggleTest, AfterARestoredOnIsFlippedOffNothingAimsTheMainGun) {
    Launch(1);
    // A meteor in view, so that anything still aiming would find a target.
    SpawnMeteorPoint* spawner = SpawnMeteorPoint::Single();
    GameObject* rock = VeskPoolObject::VeskPool::Spawn(spawner->Meteors[2], spawner->ToParent.Get());
    ASSERT_NE(rock, nullptr);
    rock->SetPosition({2, 4, 0});
    rock->GetComponentInChildren<MeteorController>()->SetLayers(2);
    StepFrames(1);
    toggle->ToggleLaser->SetIsOn(false);
    MainAutoLaserController* autoAim = MainAutoLaserController::Single();
    auto* bonuses = scene().FindObjectOfType<MeteorBonusSpawnController>();
    GameObject* root = VeskPoolObject::VeskPool::Spawn(bonuses->MeteorBonus[0], bonuses->ToParent.Get());
    root->SetPosition({-3, 4, 0});
    auto* bonus = root->GetComponentInChildren<BonusClass>();
    autoAim->SetTargetBonus(bonus);  // the player's beam touches a bonus...
    autoAim->ClearTargetBonus();      // ...and leaves it
    const float rotation = MainLaser::Single()->gameObject().rotation();
    StepFrames(30);
    EXPECT_FALSE(MainLaser::Single()->Enable);
    EXPECT_EQ(MainLaser::Single()->gameObject().rotation(), rotation);
}

TEST_F(AutoToggleTest, ABoostThatTurnedAutoMiningOnShowsWhenTheSwitchComesBack) {
    Launch(-1);
    GameObject& panel = toggle->gameObject();
    panel.SetActive(false);
    AdsBonusController::StatusBonusAutoMining = true;
    panel.SetActive(true);
    EXPECT_TRUE(IsOn());
    EXPECT_EQ(toggle->TextOnOff->text(), "ON");
}

}  // namespace
}  // namespace rb::game
