// Experience from destroyed meteors: the gain and icon count per size, with and without double
// XP, meteors of the level-up sweep (icons only), and where the icons fly.
#include <gtest/gtest.h>

#include "app/alloc_counter.h"
#include "economy/new_level_reward.h"
#include "platform/render/visibility_system.h"
#include "support/boost_ads.h"
#include "upgrade_test_fixture.h"

namespace rb::game::progress_test {
namespace {

class PlayerLevelXPTest : public ProgressTest {
protected:
    void SetUp() override {
        VisibilitySystem::Get().DrawList();  // a window draws: the icons are seen flying
        MakeSound();
        MakeMoney(0);
        MakeUpgrades();
        MakeLevel();
        level->SetAds(ads);
        meteor = scene().CreateObject("Meteor");
        meteor->SetLocalPosition(kMeteorAt);
        StepFrames(1);
    }
    static constexpr Vec3 kMeteorAt{1.5f, 2, 0};
    GameObject* meteor = nullptr;
    test::BoostAds ads;
};

TEST_F(PlayerLevelXPTest, GainAndIconsBySizeWithAndWithoutDoubleXP) {
    struct Case {
        TypeMeteorit type;
        bool doubleXP;
        int32_t xp;
        int32_t icons;
    };
    const Case cases[] = {
        {TypeMeteorit::minis, false, 10, 5}, {TypeMeteorit::midle, false, 20, 7}, {TypeMeteorit::big, false, 30, 9},
        {TypeMeteorit::minis, true, 20, 9},  {TypeMeteorit::midle, true, 40, 11}, {TypeMeteorit::big, true, 60, 13},
        // A value outside the three sizes: only the XP upgrade's amount, and nothing flies.
        {static_cast<TypeMeteorit>(0), false, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << " double " << c.doubleXP);
        Prefs::SetInt(SaveKeys::CurrentXP, 0);
        ads.doubleXP = c.doubleXP;
        level->AddXP(c.type, meteor);
        EXPECT_EQ(Saved(SaveKeys::CurrentXP), c.xp);
        EXPECT_EQ(iconPool->Spawned(), c.icons);
        StepSeconds(2.0f);  // every icon has landed and is parked again
        EXPECT_EQ(iconPool->Spawned(), 0);
    }
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 0);
}

TEST_F(PlayerLevelXPTest, TheXPUpgradeAddsToEveryMeteor) {
    Prefs::SetInt(SaveKeys::UpgrXP, 3);  // 5 + 3 x 2 = 11
    level->AddXP(TypeMeteorit::midle, meteor);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 26);
}

TEST_F(PlayerLevelXPTest, SweptMeteorsFlyTheirIconsButGiveNoXP) {
    Prefs::SetInt(SaveKeys::CurrentXP, 95);
    level->AddXP(TypeMeteorit::big, meteor, true);
    EXPECT_EQ(iconPool->Spawned(), 9);
    StepSeconds(1.5f);
    EXPECT_EQ(Saved(SaveKeys::CurrentXP), 95);  // over the need of 100 had it counted
    EXPECT_EQ(Saved(SaveKeys::CurrentLvl), 0);
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_TRUE(services.analytics.events.empty());
}

TEST_F(PlayerLevelXPTest, IconsFlyFromTheMeteorToTheTargetAndBehindTheRewardWindowWhileItIsOpen) {
    level->AddXP(TypeMeteorit::minis, meteor);
    std::vector<GameObject*> icons;
    for (GameObject* child : iconParent->children()) icons.push_back(child);
    ASSERT_EQ(icons.size(), 5u);
    for (GameObject* icon : icons) {
        EXPECT_FLOAT_EQ(icon->position().x, kMeteorAt.x);
        EXPECT_FLOAT_EQ(icon->position().y, kMeteorAt.y);
    }
    // Time 1.3 s: the last icon starts 4 x 0.04 s after the first, reaches the bar 0.84 s after
    // that (1.0 s) and is parked 0.07 s later: just before, it is at the bar; just after, parked.
    StepSeconds(1.03f);
    ASSERT_TRUE(icons.back()->activeSelf());
    EXPECT_NEAR(icons.back()->position().x, kIconTarget.x, 0.01f);
    EXPECT_NEAR(icons.back()->position().y, kIconTarget.y, 0.01f);
    StepSeconds(0.06f);
    for (GameObject* icon : icons) EXPECT_FALSE(icon->activeSelf());

    auto* window = scene().CreateObject(NewLevelReward::kName)->AddComponent<NewLevelReward>();
    level->LevelReward = window;
    window->OpenWindow();
    level->AddXP(TypeMeteorit::minis, meteor);
    EXPECT_EQ(iconBackParent->childCount(), 5u);
}

// Meteors die while the game runs; once the pools and the tweens have room, a meteor's XP and
// its swarm of icons cost no allocation, from the call to the last icon parked.
TEST_F(PlayerLevelXPTest, ASwarmAllocatesNothingOnceWarm) {
    ads.doubleXP = true;
    level->AddXP(TypeMeteorit::big, meteor);  // 13 icons, the most one meteor sends
    StepSeconds(2.0f);
    Prefs::SetInt(SaveKeys::CurrentXP, 0);  // no level-up in the measured call
    const uint64_t before = alloc::Count();
    level->AddXP(TypeMeteorit::big, meteor);
    StepSeconds(2.0f);
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(iconPool->Spawned(), 0);
}

}  // namespace
}  // namespace rb::game::progress_test
