// The level-up reward: its formula (the first level-up's 52, wide products at huge offsets), the
// window opened by a real level-up 0.6 s later, the pop-in holding input back, collect and x2,
// a second level-up replacing the waiting reward, and labels and icons behind the window while
// it is open.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ads/ad_reward_controller.h"
#include "economy/new_level_reward.h"
#include "economy/player_level_controller.h"
#include "frame/constant.h"
#include "frame/shared_economy_bonuses.h"
#include "guns/touch_controller.h"
#include "meteors/type_meteorit.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "reward_fixture.h"

namespace rb::game::reward_test {
namespace {

// A level's reward is 2 * trunc(d * (k * k * l + ...)), with k = n + 4. The first row uses the
// same three figures that SetUp below gives the spawner, so its 52 is the amount the window tests
// expect.
TEST(LevelRewardFormulaTest, TwiceTheLayerBoundFourStepsUpComputedWide) {
    // As n this limit also checks that adding 4 is done wide, since n + 4 no longer fits in 32
    // bits.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t n;
        float d, l, r;
        int64_t reward;
    } const cases[] = {
        {1, 1, 1, 0, 52},        // 2 * trunc(25 + 1)
        {0, 10, 1, 0.5f, 350},   // 2 * trunc(10 * (16 + 1.5))
        {0, 10, 1, 0.55f, 350},  // the bracket truncates: 10 * 17.55 = 175.5
        {-4, 10, 1, 0.5f, 30},   // k = 0
        // 46341^2 = 2,147,488,281 is past the 32-bit range (a 32-bit product would be negative);
        // in single precision it reads 2,147,488,256.
        {46337, 1, 1, 0, 4'294'976'512},
        // (2^31 + 3)^2 fits in 64 bits, but twice the bound does not: the largest reward.
        {kMax, 1, 1, 0, std::numeric_limits<int64_t>::max()},
        {kMax, 10, 1, 0.5f, std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewLevelReward::RewardFor(c.n, c.d, c.l, c.r), c.reward) << "n = " << c.n;
}

// Runs the reward window in the built scene. The spawner figures are pinned, so a reward depends
// only on CurrentLayers: 2 * (5 * 5 + 1) = 52 at 1 and 2 * (6 * 6 + 1) = 74 at 2.
class NewLevelRewardTest : public RewardSceneTest {
protected:
    void SetUp() override {
        Build();
        SpawnMeteorPoint* spawner = SpawnMeteorPoint::Single();
        // These must be set before a test opens the window. Other figures would change every
        // amount expected below.
        spawner->DefautMeteorValue = 1;
        spawner->LayerValue = 1;
        spawner->RandomLayerValue = 0;
    }
    NewLevelReward* reward() { return NewLevelReward::Single(); }
    bool WindowShown() { return reward()->Window->activeSelf(); }
    // The event system is switched off as a whole while input is held back, so its active flag
    // tells whether the UI takes presses.
    bool UiInput() { return Constant::EventSystem()->activeSelf(); }
    // One level-up from level 1 (the need is 100 XP, a big meteor gives 25).
    void LevelUp() {
        // One XP short of the need, so the single meteor below is enough: 99 + 25 = 124.
        Prefs::SetInt(SaveKeys::CurrentXP, 99);
        GameObject* at = scene().CreateObject("Meteor");
        PlayerLevelController::Single()->AddXP(TypeMeteorit::big, at);
    }
};

// Follows one reward from the XP gain to the closed window. The checks sit just before and just
// after each delay, so a delay that grows or shrinks noticeably fails here.
TEST_F(NewLevelRewardTest, TheFirstLevelUpOffersFiftyTwoAfterTheFireworksAndCollectPaysIt) {
    const int64_t before = Balance();
    LevelUp();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CurrentLayers), 1);
    // The two steps bracket the 0.6 s wait: still hidden at 0.5 s, shown at 0.65 s.
    StepSeconds(0.5);
    EXPECT_FALSE(WindowShown());
    StepSeconds(0.15);
    ASSERT_TRUE(WindowShown());
    EXPECT_TRUE(reward()->isShow());
    EXPECT_EQ(reward()->CountMining->text(), Shown("52"));
    EXPECT_FALSE(UiInput()) << "the pop-in holds input back";
    EXPECT_FALSE(TouchController::Single()->Raycaster->enabled());

    // Input comes back 0.7 s after the opening, when the panel has settled at full size.
    StepSeconds(0.6);
    // The window opened near 0.6 s, so this is about 0.65 s into the 0.7 s hold. The next step
    // brings it to about 0.8 s.
    EXPECT_FALSE(UiInput());
    StepSeconds(0.15);
    EXPECT_TRUE(UiInput());
    EXPECT_FLOAT_EQ(reward()->AnimateWindow->localScale().x, 1.0f);
    EXPECT_TRUE(reward()->FadeWindow->interactable());

    // The money is paid inside the call, while isShow() stays true until the fade is over. Code
    // that waits for the window to be gone cannot use the payment as its sign.
    reward()->CloseWindow(false);
    EXPECT_EQ(Balance(), before + 52);
    EXPECT_TRUE(reward()->isShow()) << "until the fade has ended";
    StepSeconds(0.3);
    EXPECT_FALSE(reward()->isShow());
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(UiInput());
    EXPECT_TRUE(TouchController::Single()->Raycaster->enabled());
    // A late second collect finds nothing left to pay.
    reward()->CloseWindow(false);
    EXPECT_EQ(Balance(), before + 52) << "paid once";
}

TEST_F(NewLevelRewardTest, AWatchedVideoPaysOneHundredAndFour) {
    const int64_t before = Balance();
    // OpenWindow is called directly here, without a level-up, so the level it reads has to be set
    // first.
    Prefs::SetInt(SaveKeys::CurrentLayers, 1);
    reward()->OpenWindow();
    StepSeconds(1);
    reward()->DoubleScore();
    EXPECT_EQ(Events("New Level", "Touch"), 1);
    // The press alone only logs "Touch". The doubled payment and "Completed" come with the
    // finished video.
    WatchVideo();
    EXPECT_EQ(Balance(), before + 104);
    EXPECT_EQ(Events("New Level", "Completed"), 1);
    // The offer stays at the single amount even when twice as much is paid.
    EXPECT_EQ(reward()->offered(), 52);
    EXPECT_EQ(reward()->paid(), 104);
    StepSeconds(0.3);
    EXPECT_FALSE(reward()->isShow());
}

TEST_F(NewLevelRewardTest, AVideoClosedEarlyKeepsTheWindowAndCollectPaysTheSingleReward) {
    const int64_t before = Balance();
    Prefs::SetInt(SaveKeys::CurrentLayers, 1);
    reward()->OpenWindow();
    StepSeconds(1);
    // Counted before the press, so the check at the end shows that the collect removed the handler
    // the press had added.
    const std::size_t listeners = AdRewardController::VideoCompleted.Count();
    reward()->DoubleScore();
    SkipVideo();
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(reward()->rewardOn());
    StepSeconds(3);
    reward()->CloseWindow(false);
    // The total is compared, so a payment made by the skipped video would show up here as well.
    EXPECT_EQ(Balance(), before + 52);
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), listeners);
    EXPECT_EQ(Events("New Level", "Completed"), 0);
}

TEST_F(NewLevelRewardTest, ASecondLevelUpWhileOpenReplacesTheWaitingReward) {
    const int64_t before = Balance();
    Prefs::SetInt(SaveKeys::CurrentLayers, 1);
    reward()->OpenWindow();
    StepSeconds(1);
    Prefs::SetInt(SaveKeys::CurrentLayers, 2);
    reward()->OpenWindow();  // 2 * (36 + 1)
    EXPECT_EQ(reward()->CountMining->text(), Shown("74"));
    StepSeconds(1);
    reward()->CloseWindow(false);
    // The amounts are not added up: 52 + 74 would give 126.
    EXPECT_EQ(Balance(), before + 74);
}

// Where a label or an icon is parented is decided when it is spawned, so the same pair is spawned
// once with the window open and once after it has closed.
TEST_F(NewLevelRewardTest, LabelsAndIconsGoBehindTheWindowWhileItIsOpenAndInFrontAfter) {
    MiningController* money = MiningController::Single();
    PlayerLevelController* level = PlayerLevelController::Single();
    GameObject* meteor = scene().CreateObject("Meteor");
    auto spawnBoth = [&] {
        money->AddScore(5, {0, 2, 0}, Color::White(), 1, true, false);
        level->AddXP(TypeMeteorit::minis, meteor, true);
    };
    // Counts active children only, so an icon that is still parented here but switched off does
    // not count.
    const auto iconsUnder = [](GameObject* parent) {
        int n = 0;
        for (GameObject* child : parent->children()) n += child->activeSelf();
        return n;
    };

    reward()->OpenWindow();
    spawnBoth();
    EXPECT_EQ(money->lastScore()->parent(), money->ParentScoreBack.Get());
    EXPECT_GT(iconsUnder(level->ParentToBack.Get()), 0);
    EXPECT_EQ(iconsUnder(level->ParentToIcon.Get()), 0);

    StepSeconds(2);  // the icons have landed
    // The fade has to end before the second spawn, because the window counts as shown until then.
    reward()->CloseWindow(false);
    StepSeconds(0.3);
    spawnBoth();
    EXPECT_EQ(money->lastScore()->parent(), money->ParentScore.Get());
    EXPECT_GT(iconsUnder(level->ParentToIcon.Get()), 0);
}

}  // namespace
}  // namespace rb::game::reward_test
