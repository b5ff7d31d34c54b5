// A running boost shows near the balance with its own countdown, wherever the row is scrolled,
// and the badge goes when the boost ends.
#include <gtest/gtest.h>

#include "ads/ads_bonus_controller.h"
#include "ads/boost_badge.h"
#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "scene/ads_objects.h"
#include "scene/game_scene.h"

namespace rb::game {
namespace {

using BoostBadgeTest = frame_test::FrameTest;

// Runs the whole game scene rather than a lone badge, then follows one boost from idle through
// running to expired, comparing the badge with its panel at each stage. The badge is found by the
// panel's name with "Badge" added, so renaming either object without the other breaks the lookup.
TEST_F(BoostBadgeTest, ShowsWhileTheBoostRunsWithTheSameCountdown) {
    BuildGameScene(*engine, LaunchOptions{});
    StepFrames(30);
    GameObject* panelObject = scene().FindIncludingInactive(kDoubleMoneyPanelName);
    GameObject* badgeObject = scene().FindIncludingInactive((std::string(kDoubleMoneyPanelName) + "Badge").c_str());
    ASSERT_NE(panelObject, nullptr);
    ASSERT_NE(badgeObject, nullptr);
    auto* panel = panelObject->GetComponent<AdsBonusController>();
    auto* badge = badgeObject->GetComponent<BoostBadge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->Face->activeSelf()) << "no boost, no badge";

    // Calling the reward handler directly starts the boost with no ad having to be shown.
    panel->GetReward(true);
    StepFrames(2);
    EXPECT_TRUE(badge->Face->activeSelf());
    EXPECT_EQ(badge->Timer->text(), panel->TextTimer->text()) << "the panel's countdown";
    StepFrames(60 * 3);
    EXPECT_EQ(badge->Timer->text(), panel->TextTimer->text());
    // Two blank texts would also be equal, so this keeps the comparisons above from passing on
    // nothing.
    EXPECT_NE(badge->Timer->text(), "");
    // The other boost's badge stays away.
    GameObject* other = scene().FindIncludingInactive((std::string(kDoubleXPPanelName) + "Badge").c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->GetComponent<BoostBadge>()->Face->activeSelf());

    // At 60 frames a second this steps two seconds past a full boost, on top of the three already
    // run.
    StepFrames(60 * (kBoostSeconds + 2));
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleMoney.Get());
    EXPECT_FALSE(badge->Face->activeSelf()) << "the boost is over";
}

}  // namespace
}  // namespace rb::game
