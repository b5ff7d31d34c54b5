// Timed boosts: the press, the reward, the countdown and its end.
#include <string>
#include <vector>

#include "ads/ads_bonus_controller.h"
#include "ads_fixture.h"
#include "platform/ui/text.h"

namespace rb::ads_test {
namespace {

using game::AdsBonusController;
using Bonus = AdsBonusController::ListBonus;

// Checks the split into hours, minutes and seconds: 3700 s is 1 h and 100 s, so 01:01:40.
// Fractions are cut, not rounded, so 59.99 gives 59 s. Negative and not-a-number inputs give zero
// instead of a broken text.
TEST(RemainingTimeTest, HoursMinutesSecondsWithoutDaysOrFractions) {
    struct Case {
        double x;
        bool withSpace;
        const char* text;
    };
    const Case cases[] = {
        {300, false, "00:05:00"},
        {3700, false, "01:01:40"},
        {1, false, "00:00:01"},
        {59.99, false, "00:00:59"},
        {0, false, "00:00:00"},
        {86400 + 3661, false, "01:01:01"},  // a day and a bit: the day is not shown
        {86399, false, "23:59:59"},
        {300, true, "00 : 05 : 00"},
        {-5, false, "00:00:00"},
        {std::nan(""), false, "00:00:00"},
        {1e300, false, "15:30:07"},  // saturated at the longest whole-second duration
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(AdsBonusController::GetRemainingTime(c.x, c.withSpace), c.text);
    }
}

// Counts how often the auto-mining action is raised. It is a global because the subscriber is a
// plain function, and SetUp resets it for each test.
int g_autoActions = 0;
void CountAutoAction() { ++g_autoActions; }

// The broker is built in SetUp while the network is there, so a test that wants to be offline must
// cut the network and then wait for the next check.
class BoostTest : public AdsTest {
protected:
    void SetUp() override {
        g_autoActions = 0;
        AdsBonusController::AutoMiningAction.Add(&CountAutoAction);
        BuildBroker();
    }
    // Builds a panel as it looks before a boost: the available box showing, the timer box hidden.
    // The countdown's text sits on the timer box itself, so hiding the box hides the text.
    AdsBonusController* NewPanel(Bonus type, int32_t seconds = 300) {
        GameObject* go = scene().CreateObject("Panel");
        auto* panel = go->AddComponent<AdsBonusController>();
        panel->Type = type;
        panel->seconds = seconds;
        panel->BoxAvailable = scene().CreateObject("Available", go);
        GameObject* timer = RectTransform::Create(scene(), "Timer", go)->owner();
        timer->SetActive(false);
        panel->BoxTimer = timer;
        panel->TextTimer = timer->AddComponent<Text>();
        return panel;
    }
    // Presses the panel's button and watches the video to the end.
    void Watch(AdsBonusController* panel) {
        // A show uses up the video, so one is made ready for each call.
        services.ads.ready = true;
        panel->GetBonus();
        // A failed ASSERT leaves this function but not the test that called it, and it compiles
        // only in a function returning void.
        ASSERT_TRUE(panel->rewardOn());
        services.ads.Send("REWARDAPPROVEDINFO");
        services.ads.Send("HIDDENREWARDED");
        // Just the delivery delay: the boost is granted on return, while the countdown's first
        // step may still be to come.
        StepSeconds(0.2f);
    }
    std::string Shown(AdsBonusController* p) { return p->TextTimer.Get()->text(); }
    // The analytics events of this test with their one parameter, "title/name/value".
    std::vector<std::string> Events() const {
        // Gives one entry per parameter, so an event without parameters would not show up in the
        // list.
        std::vector<std::string> out;
        for (const auto& e : services.analytics.events)
            for (const auto& [name, value] : e.params) out.push_back(e.title + "/" + name + "/" + value);
        return out;
    }
};

TEST_F(BoostTest, ThreeHundredSecondsShowFiveMinutesFirstAndOneSecondLast) {
    AdsBonusController* panel = NewPanel(Bonus::DoubleMoney, 300);
    Watch(panel);
    // Granted now; the first step runs on the next frame.
    StepFrames(2);
    ASSERT_TRUE(AdsBonusController::StatusBonusDoubleMoney);
    EXPECT_EQ(Shown(panel), "00:05:00");
    EXPECT_FALSE(panel->BoxAvailable.Get()->activeSelf());
    EXPECT_TRUE(panel->BoxTimer.Get()->activeSelf());
    StepSeconds(1);
    EXPECT_EQ(Shown(panel), "00:04:59");
    // 1 s and 298 s make 299, so one second is left; the next step reaches 300 and ends the boost.
    StepSeconds(298);
    EXPECT_EQ(Shown(panel), "00:00:01");
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleMoney);
    StepSeconds(1);
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleMoney) << "ends 300 s after it began";
    // The last step swaps the boxes without writing the text, so the old value stays in the hidden
    // timer.
    EXPECT_EQ(Shown(panel), "00:00:01") << "00:00:00 is never shown";
    EXPECT_TRUE(panel->BoxAvailable.Get()->activeSelf());
    EXPECT_FALSE(panel->BoxTimer.Get()->activeSelf());
    EXPECT_FALSE(panel->IsInvoking()) << "the countdown stopped";
    EXPECT_EQ(AdsBonusController::granted(Bonus::DoubleMoney), 1);
    // Touch is logged at the press and Completed with the reward, so a full run leaves this pair
    // in this order.
    EXPECT_EQ(Events(), (std::vector<std::string>{"5. Ads Bonus/Double Money/Touch", "5. Ads Bonus/Double Money/Completed"}));
}

TEST_F(BoostTest, AnHourLongBoostShowsItsHours) {
    AdsBonusController* panel = NewPanel(Bonus::DoubleXP, 3700);
    Watch(panel);
    StepFrames(2);
    EXPECT_EQ(Shown(panel), "01:01:40");
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleXP);
}

TEST_F(BoostTest, OfflineAPressOnlyOpensTheNoConnectionWindow) {
    services.device.networkReachable = false;
    // SetUp built the broker online; 1.6 s takes it past the next 1.5 s check, so the loss is
    // known before the press.
    StepSeconds(1.6f);
    AdsBonusController* panel = NewPanel(Bonus::DoubleXP);
    panel->GetBonus();
    EXPECT_FALSE(panel->rewardOn());
    EXPECT_TRUE(noConnection->gameObject().activeSelf());
    EXPECT_EQ(services.ads.shows, 0);
    EXPECT_TRUE(Events().empty()) << "no Touch event";
    // A refused press does not subscribe the panel, so a reward earned elsewhere later cannot
    // reach it.
    EXPECT_EQ(game::AdRewardController::VideoCompleted.Count(), 0u);
    StepSeconds(0.3f);
    EXPECT_TRUE(InputOn()) << "no lock beyond the window's own animation";
}

TEST_F(BoostTest, TwoBoostsRunSideBySideWithTheirOwnCountdowns) {
    AdsBonusController* xp = NewPanel(Bonus::DoubleXP, 300);
    AdsBonusController* money = NewPanel(Bonus::DoubleMoney, 300);
    Watch(xp);
    // The head start shows up in both countdowns: 300 - 100 leaves 200 s, 00:03:20, when the
    // second boost begins. After 200 s more the first is over and the second has 100 s left,
    // 00:01:40.
    StepSeconds(100);
    Watch(money);
    StepFrames(2);
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleXP);
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleMoney);
    EXPECT_EQ(Shown(money), "00:05:00");
    EXPECT_EQ(Shown(xp), "00:03:20");
    StepSeconds(200);
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleXP);
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleMoney);
    EXPECT_EQ(Shown(money), "00:01:40");
    StepSeconds(100);
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleMoney);
}

TEST_F(BoostTest, TheAutoMiningBoostRaisesItsActionAtBothEnds) {
    AdsBonusController* panel = NewPanel(Bonus::AutoMining, 10);
    Watch(panel);
    EXPECT_TRUE(AdsBonusController::StatusBonusAutoMining);
    // The action has already been raised when Watch returns, with the flag set, so the second
    // raise must come from the end of the ten seconds.
    EXPECT_EQ(g_autoActions, 1);
    StepSeconds(10.1f);
    EXPECT_FALSE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_EQ(g_autoActions, 2);
}

TEST_F(BoostTest, AVideoClosedWithoutRewardLeavesThePanelWaitingAndTheNextPressStartsOver) {
    AdsBonusController* panel = NewPanel(Bonus::DoubleXP);
    panel->GetBonus();
    services.ads.Send("USERCLOSEDEARLY");
    services.ads.Send("HIDDENREWARDED");
    // Well past the delivery delay, so a reward wrongly on its way would have arrived by now.
    StepSeconds(1);
    EXPECT_TRUE(panel->rewardOn());
    EXPECT_TRUE(panel->BoxAvailable.Get()->activeSelf());
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleXP);
    // The panel is still waiting from the first press. Pressing again must not add a second
    // subscription, or this one video would grant the boost twice.
    Watch(panel);
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleXP);
    EXPECT_FALSE(panel->rewardOn());
    EXPECT_EQ(AdsBonusController::granted(Bonus::DoubleXP), 1) << "granted once, not once per press";
}

// The other folders read the boosts through the adverts' port; the auto-mining switch sets auto
// mining through it and raises the panel's action; a new launch ends every boost.
TEST_F(BoostTest, ThePortAnswersForTheBoostsAndANewLaunchEndsThem) {
    // Reads through the interface, so the check covers the broker's forwarding to the panels'
    // static flags as well as the flags.
    game::AdsPort& port = *broker;
    Watch(NewPanel(Bonus::DoubleMoney));
    EXPECT_TRUE(port.StatusBonusDoubleMoney());
    EXPECT_FALSE(port.StatusBonusDoubleXP());
    EXPECT_FALSE(port.StatusBonusAutoMining());
    Watch(NewPanel(Bonus::DoubleXP));
    EXPECT_TRUE(port.StatusBonusDoubleXP());

    port.SetStatusBonusAutoMining(true);
    EXPECT_TRUE(AdsBonusController::StatusBonusAutoMining);
    EXPECT_EQ(g_autoActions, 0) << "the switch raises the action itself, after its picture";
    port.AutoMiningActionOn();
    EXPECT_EQ(g_autoActions, 1);

    // The old engine has to be gone before the new one is built; a plain assignment would build
    // the new one first and let the two overlap. Below this line the test touches static members
    // and its own counter, not objects from the old scene.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleXP);
    EXPECT_FALSE(AdsBonusController::StatusBonusDoubleMoney);
    EXPECT_FALSE(AdsBonusController::StatusBonusAutoMining);
    AdsBonusController::AutoMiningActionOn();
    EXPECT_EQ(g_autoActions, 1) << "no subscriber is left from the last launch";
}

TEST_F(BoostTest, ADisabledPanelStopsItsCountdown) {
    AdsBonusController* panel = NewPanel(Bonus::DoubleXP, 300);
    Watch(panel);
    StepSeconds(5);
    panel->gameObject().SetActive(false);
    const std::string shown = Shown(panel);
    // Longer than the 295 s that were left, so a countdown still running would have changed the
    // text and ended the boost.
    StepSeconds(400);
    EXPECT_EQ(Shown(panel), shown);
    // The flag is static, not part of the panel, so it stays set when the countdown that would
    // clear it stops.
    EXPECT_TRUE(AdsBonusController::StatusBonusDoubleXP) << "nothing in the panel restarts it";
}

}  // namespace
}  // namespace rb::ads_test
