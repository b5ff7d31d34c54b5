// The chest's prize window: offered through the shared member, holding chests back while it is
// open, closing by itself after 9 s with nothing paid and no events, the close button, the slide
// out hiding the window, and a window that opens again after it closed.
#include <gtest/gtest.h>

#include "ads/ad_reward_controller.h"
#include "bonuses/prize_controller.h"
#include "economy/new_level_reward.h"
#include "economy/reward_fixture.h"
#include "bonuses/prize_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"

namespace rb::game::reward_test {
namespace {

class PrizeControllerTest : public RewardSceneTest {
protected:
    void SetUp() override { Build(); }
    PrizeController* prize() { return PrizeController::Single(); }
    bool WindowShown() { return prize()->gameObject().activeSelf(); }
    int PrizeEvents() {
        return Events("Chest Reward", "Touch") + Events("Chest Reward", "Reward");
    }
};

TEST_F(PrizeControllerTest, StartsHiddenAndAChestsPrizeSlidesIn) {
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(PrizeController::Single()->isEnable());
    PrizeController::Single()->OpenPrize(1700);
    ASSERT_TRUE(WindowShown());
    EXPECT_FALSE(PrizeController::Single()->isEnable()) << "no further chest meanwhile";
    EXPECT_EQ(prize()->PriseCount->text(), Shown("1_700"));
    StepSeconds(0.5);
    EXPECT_TRUE(prize()->MainAnimation->IsInState("Shown"));
}

TEST_F(PrizeControllerTest, NineSecondsWithoutAPressCloseItWithNothingPaidAndNoEvents) {
    const int64_t before = Balance();
    const std::size_t eventsBefore = services.analytics.events.size();
    PrizeController::Single()->OpenPrize(1700);
    StepSeconds(8.9);
    EXPECT_TRUE(WindowShown());
    EXPECT_FALSE(PrizeController::Single()->isEnable());
    StepSeconds(0.2);
    EXPECT_TRUE(PrizeController::Single()->isEnable()) << "chests may spawn again as the window leaves";
    EXPECT_EQ(prize()->countPrize(), 0);
    StepSeconds(0.5);
    EXPECT_FALSE(WindowShown()) << "hidden at the end of the slide out";
    EXPECT_EQ(Balance(), before);
    EXPECT_EQ(PrizeEvents(), 0);
    EXPECT_EQ(services.analytics.events.size(), eventsBefore);
    EXPECT_EQ(prize()->offered(), 1700);
    EXPECT_EQ(prize()->paid(), 0);
}

TEST_F(PrizeControllerTest, TheCloseButtonEndsTheOfferAndANewChestOpensItAgain) {
    PrizeController::Single()->OpenPrize(1700);
    StepSeconds(1);
    prize()->ClosePrize(true);
    EXPECT_TRUE(PrizeController::Single()->isEnable());
    StepSeconds(0.5);
    EXPECT_FALSE(WindowShown());
    // The automatic close of the first offer was cancelled: it must not close the second one.
    PrizeController::Single()->OpenPrize(1860);
    EXPECT_EQ(prize()->PriseCount->text(), Shown("1_860"));
    StepSeconds(8.5);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(prize()->MainAnimation->IsInState("Shown"));
    StepSeconds(1);
    EXPECT_FALSE(WindowShown());
}

TEST_F(PrizeControllerTest, AWatchedVideoPaysExactlyThePrizeAndClosesTheWindow) {
    const int64_t before = Balance();
    PrizeController::Single()->OpenPrize(1700);
    StepSeconds(1);
    prize()->GetPrize();
    EXPECT_TRUE(prize()->rewardOn());
    EXPECT_EQ(Events("Chest Reward", "Touch"), 1);
    StepSeconds(9);  // the automatic close was cancelled by the press
    EXPECT_TRUE(WindowShown());
    WatchVideo();
    EXPECT_EQ(Balance(), before + 1700) << "the prize, not doubled";
    EXPECT_EQ(prize()->paid(), 1700);
    EXPECT_EQ(Events("Chest Reward", "Reward"), 1);
    EXPECT_TRUE(PrizeController::Single()->isEnable());
    StepSeconds(0.5);
    EXPECT_FALSE(WindowShown());
}

TEST_F(PrizeControllerTest, ClosingAfterAVideoWithoutRewardLeavesNoHandlerForALaterReward) {
    const int64_t before = Balance();
    PrizeController::Single()->OpenPrize(1700);
    StepSeconds(1);
    const std::size_t listeners = AdRewardController::VideoCompleted.Count();
    prize()->GetPrize();
    SkipVideo();
    EXPECT_TRUE(WindowShown()) << "still waiting until it is closed";
    prize()->ClosePrize(true);
    EXPECT_FALSE(prize()->rewardOn());
    StepSeconds(3);
    ASSERT_FALSE(WindowShown());
    // What is left are the other advert buttons: the window's own went with the window.
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), listeners - 1);

    // Another window's video is watched: nothing is paid here.
    Prefs::SetInt(SaveKeys::CurrentLayers, 1);
    NewLevelReward::Single()->OpenWindow();
    StepSeconds(1);
    ads.ready = true;
    NewLevelReward::Single()->DoubleScore();
    WatchVideo();
    EXPECT_EQ(Balance(), before + 2 * 530) << "the level reward at the scene's values (2 * 10 * 26.5), doubled";
    EXPECT_EQ(prize()->paid(), 0);
    EXPECT_EQ(Events("Chest Reward", "Reward"), 0);
}

TEST_F(PrizeControllerTest, WithNoVideoTheWindowStaysOpenUntilClosed) {
    PrizeController::Single()->OpenPrize(1700);
    StepSeconds(1);
    ads.ready = false;
    prize()->GetPrize();
    EXPECT_FALSE(prize()->rewardOn());
    StepSeconds(10);
    EXPECT_TRUE(WindowShown()) << "no automatic close after the press";
    prize()->ClosePrize(true);
    StepSeconds(0.5);
    EXPECT_FALSE(WindowShown());
}

}  // namespace
}  // namespace rb::game::reward_test
