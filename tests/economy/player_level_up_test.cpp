// Level-ups: the saved keys, the need of the next level, what happens at once and what 0.6 s and
// 0.8 s later, gains that reach or cross the need, ten level-ups in a row, and UI input.
#include <gtest/gtest.h>

#include <string>

#include "frame/shared_economy_bonuses.h"
#include "economy/new_level_reward.h"
#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

class PlayerLevelUpTest : public ProgressTest {
protected:
    void SetUp() override {
        s_superLaserOff = 0;
        shared::BonusSuperLaser::DeactivateSuperLaser.Set([] { ++s_superLaserOff; });
        eventSystem = scene().CreateObject("EventSystem");
        MakeSound();
    }
    // The level-up reward window, bare but for the panel whose pop-in gives UI input back.
    void AddWindow() {
        window = scene().CreateObject(NewLevelReward::kName)->AddComponent<NewLevelReward>();
        window->AnimateWindow = scene().CreateObject("Panel");
    }

    void Make(int32_t savedLevel, int32_t savedXP, int64_t savedBalance = 0) {
        Prefs::SetInt(SaveKeys::CurrentLvl, savedLevel);
        Prefs::SetInt(SaveKeys::CurrentLayers, savedLevel);
        Prefs::SetInt(SaveKeys::CurrentXP, savedXP);
        MakeMoney(savedBalance);
        MakeUpgrades();
        MakeLevel();
        level->LevelReward = window;
        meteor = scene().CreateObject("Meteor");
        StepFrames(1);
    }

    static inline int s_superLaserOff = 0;
    GameObject* eventSystem = nullptr;
    GameObject* meteor = nullptr;
    NewLevelReward* window = nullptr;
};

TEST_F(PlayerLevelUpTest, LevelUpSavesAtOnceAndPlaysItsEffectsLater) {
    AddWindow();
    Make(0, 95, 777);
    EXPECT_FLOAT_EQ(bar->value(), 95.0f);
    EXPECT_EQ(levelText->text(), "1");

    level->AddXP(TypeMeteorit::big, meteor);  // 95 + 30 crosses the need of 100

    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 1);
    EXPECT_EQ(Saved(SaveKeys::CurrentLayers), 1);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 25);
    EXPECT_FALSE(eventSystem->activeSelf());
    EXPECT_EQ(s_superLaserOff, 1);
    ASSERT_EQ(services.analytics.events.size(), 1u);
    EXPECT_EQ(services.analytics.events[0].title, "1. Player Level");
    EXPECT_EQ(services.analytics.events[0].params,
              (std::vector<std::pair<std::string, std::string>>{{"2", "777"}}));

    StepSeconds(0.55f);
    EXPECT_FALSE(window->isShow());
    EXPECT_FLOAT_EQ(level->toNextLevel(), 100.0f);  // the old need until the refresh
    StepSeconds(0.1f);                               // 0.65 s
    EXPECT_TRUE(window->isShow());
    const int64_t offered = window->offered();
    EXPECT_GT(offered, 0);
    EXPECT_EQ(s_superLaserOff, 2);
    EXPECT_TRUE(lastPlayWas(Sounds::NewLevel));
    EXPECT_FALSE(eventSystem->activeSelf());  // the window gives input back, not the controller

    StepSeconds(0.2f);  // 0.85 s: the level shows, the bar restarts from empty
    EXPECT_EQ(levelText->text(), "2");
    EXPECT_FLOAT_EQ(level->toNextLevel(), 160.0f);
    EXPECT_LT(bar->value(), 15.625f);
    StepSeconds(0.35f);  // 1.2 s: the fill is done, and the fireworks are all on
    EXPECT_FLOAT_EQ(bar->value(), 15.625f);
    for (GameObject* fw : fireworks) EXPECT_TRUE(fw->activeSelf());
    StepSeconds(1.5f);  // 2.7 s: and off again
    for (GameObject* fw : fireworks) EXPECT_FALSE(fw->activeSelf());
    EXPECT_EQ(window->offered(), offered) << "opened once";
}

// Frame by frame, the time each effect goes on and when all go off: 0.1 s after the effects
// start at 0.6 s, then 0.1 s and 0.025 s apart, and all off 1.5 s after the third (within a frame).
TEST_F(PlayerLevelUpTest, FireworksGoOffOneAfterAnother) {
    Make(0, 99);
    level->AddXP(TypeMeteorit::minis, meteor);
    float on[3] = {-1, -1, -1};
    float off = -1;
    for (int frame = 1; frame <= 180 && off < 0; ++frame) {
        StepFrames(1);
        const float now = static_cast<float>(frame) * kDt;
        for (std::size_t i = 0; i < 3; ++i)
            if (on[i] < 0 && fireworks[i]->activeSelf()) on[i] = now;
        if (on[2] > 0 && !fireworks[0]->activeSelf() && !fireworks[1]->activeSelf() && !fireworks[2]->activeSelf())
            off = now;
    }
    const float frame = kDt * 1.01f;
    EXPECT_NEAR(on[0], 0.7f, frame);
    EXPECT_NEAR(on[1] - on[0], 0.1f, frame);
    EXPECT_NEAR(on[2] - on[1], 0.025f, frame);
    EXPECT_NEAR(off - on[2], 1.5f, frame);
}

TEST_F(PlayerLevelUpTest, WithoutTheRewardWindowUIInputComesBackWhenItWouldHaveOpened) {
    Make(0, 95);
    level->AddXP(TypeMeteorit::big, meteor);
    EXPECT_FALSE(eventSystem->activeSelf());
    StepSeconds(0.65f);
    EXPECT_TRUE(eventSystem->activeSelf());
}

TEST_F(PlayerLevelUpTest, ReachingTheNeedExactlyLevelsUpWithNothingLeft) {
    Make(0, 90);
    level->AddXP(TypeMeteorit::minis, meteor);  // 90 + 10
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 1);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 0);

    // One XP short of the next need (160) stays on the level.
    Prefs::SetInt(SaveKeys::CurrentXP, 149);
    StepSeconds(1.0f);
    level->AddXP(TypeMeteorit::minis, meteor);
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 1);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 159);
}

TEST_F(PlayerLevelUpTest, AGainAcrossTwoNeedsRaisesOneLevelAndTheBarOverflowsUntilTheNext) {
    Make(0, 95);
    upgrades->XPParamDefault = 300;  // a big meteor now gives 325
    level->AddXP(TypeMeteorit::big, meteor);
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 1);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 320);
    StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(bar->value(), 100.0f);  // 200 % of 160, as far as the bar goes

    upgrades->XPParamDefault = 5;
    level->AddXP(TypeMeteorit::minis, meteor);  // 330 against 160: the next level
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 2);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 170);
}

TEST_F(PlayerLevelUpTest, TenLevelUpsRaiseBothTheLevelAndTheLayerOffsetToTen) {
    Make(0, 0);
    upgrades->XPParamDefault = 1000;  // every big meteor is one level (1025 > the needs up to 640)
    int32_t expectedXP = 0;
    for (int i = 0; i < 10; ++i) {
        level->AddXP(TypeMeteorit::big, meteor);
        expectedXP += 1025 - (100 + 60 * i);
        StepSeconds(1.0f);
    }
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 10);
    EXPECT_EQ(Saved(SaveKeys::CurrentLayers), 10);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), expectedXP);
    EXPECT_EQ(levelText->text(), "11");
    EXPECT_FLOAT_EQ(level->toNextLevel(), 700.0f);
    ASSERT_EQ(services.analytics.events.size(), 10u);
    EXPECT_EQ(services.analytics.events.back().params[0].first, "11");
}

TEST_F(PlayerLevelUpTest, TheEventOfALevelUpFromSavedLevelFourNamesLevelSix) {
    Make(4, 339, 1234);  // need 100 + 4 x 60 = 340
    level->AddXP(TypeMeteorit::minis, meteor);
    ASSERT_EQ(services.analytics.events.size(), 1u);
    EXPECT_EQ(services.analytics.events[0].params,
              (std::vector<std::pair<std::string, std::string>>{{"6", "1234"}}));
    EXPECT_EQ(Saved(SaveKeys::CurrentLayers), 5);
}

}  // namespace
}  // namespace rb::game::progress_test
