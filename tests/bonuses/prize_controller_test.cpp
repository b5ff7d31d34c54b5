// The chest's prize window: offered through the shared member, holding chests back while it is
// open, closing by itself after 9 s with nothing paid and no events, the close button, the slide
// out hiding the window, and a window that opens again after it closed.
#include <gtest/gtest.h>

#include "bonuses/prize_controller.h"
#include "economy/reward_fixture.h"
#include "frame/shared_economy_bonuses.h"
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
    EXPECT_TRUE(shared::PrizeController::isEnable);
    shared::PrizeController::OpenPrize(1700);
    ASSERT_TRUE(WindowShown());
    EXPECT_FALSE(shared::PrizeController::isEnable) << "no further chest meanwhile";
    EXPECT_EQ(prize()->PriseCount->text(), Shown("1_700"));
    StepSeconds(0.5);
    EXPECT_TRUE(prize()->MainAnimation->IsInState("Shown"));
}

TEST_F(PrizeControllerTest, NineSecondsWithoutAPressCloseItWithNothingPaidAndNoEvents) {
    const int64_t before = Balance();
    const std::size_t eventsBefore = services.analytics.events.size();
    shared::PrizeController::OpenPrize(1700);
    StepSeconds(8.9);
    EXPECT_TRUE(WindowShown());
    EXPECT_FALSE(shared::PrizeController::isEnable);
    StepSeconds(0.2);
    EXPECT_TRUE(shared::PrizeController::isEnable) << "chests may spawn again as the window leaves";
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
    shared::PrizeController::OpenPrize(1700);
    StepSeconds(1);
    prize()->ClosePrize(true);
    EXPECT_TRUE(shared::PrizeController::isEnable);
    StepSeconds(0.5);
    EXPECT_FALSE(WindowShown());
    // The automatic close of the first offer was cancelled: it must not close the second one.
    shared::PrizeController::OpenPrize(1860);
    EXPECT_EQ(prize()->PriseCount->text(), Shown("1_860"));
    StepSeconds(8.5);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(prize()->MainAnimation->IsInState("Shown"));
    StepSeconds(1);
    EXPECT_FALSE(WindowShown());
}

}  // namespace
}  // namespace rb::game::reward_test
