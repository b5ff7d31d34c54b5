// The broker: connectivity, requests, the SDK's texts and who gets the reward.
#include <string>
#include <vector>

#include "ads/ad_button_controller.h"
#include "ads_fixture.h"

namespace rb::ads_test {
namespace {

using game::AdRewardController;
using game::ListRewardAds;
using game::NoConnectionController;
using game::SoundController;

// The subscribed callbacks are plain functions with no object to write to, so what they hear goes
// into globals, in the order it was raised.
std::vector<bool> g_changes;
void RecordChange(bool online) { g_changes.push_back(online); }
std::vector<bool> g_windowEvents;
void RecordWindow(bool open) { g_windowEvents.push_back(open); }

// Subscribes both recorders before the broker exists, because the first connection check runs
// while it is built and its raises would otherwise be missed. Tests call BuildBroker themselves,
// so they can set the network and the video first.
class BrokerTest : public AdsTest {
protected:
    void SetUp() override {
        // The globals outlive a test, so they are emptied before the recorders are added.
        g_changes.clear();
        g_windowEvents.clear();
        AdRewardController::InternetChanges.Add(&RecordChange);
        NoConnectionController::NoConnectionOpen.Add(&RecordWindow);
    }
    Owner* NewOwner(const char* name = "Owner") { return scene().CreateObject(name)->AddComponent<Owner>(); }

    // A button with its two faces, enabled (so its checks run).
    game::AdButtonController* NewButton() {
        GameObject* go = scene().CreateObject("Button");
        auto* button = go->AddComponent<game::AdButtonController>();
        button->OnButton = scene().CreateObject("On", go);
        button->OffButton = scene().CreateObject("Off", go);
        return button;
    }
};

TEST_F(BrokerTest, OfflineAtStartButtonsLookAvailableAndAPressOpensTheWindow) {
    // Set before BuildBroker, so the check at build already finds no network and the start value
    // never changes.
    services.device.networkReachable = false;
    services.ads.ready = true;
    BuildBroker();
    game::AdButtonController* button = NewButton();
    StepFrames(2);

    EXPECT_EQ(services.ads.listener, "AdRewardController");
    EXPECT_FALSE(AdRewardController::InternetConnection);
    EXPECT_TRUE(g_changes.empty()) << "no change from the start value, so nothing is raised";
    EXPECT_TRUE(button->OnButton.Get()->activeSelf());
    EXPECT_FALSE(button->OffButton.Get()->activeSelf());
    EXPECT_FALSE(noConnection->gameObject().activeSelf()) << "the window hides itself when first active";

    Owner* owner = NewOwner();
    // The ready video does not help: offline, the press is refused before a show is asked for, and
    // the window opens instead.
    EXPECT_FALSE(owner->Press());
    EXPECT_EQ(services.ads.shows, 0);
    EXPECT_TRUE(SoundController::isEnable) << "nothing started: the sound stays on";
    EXPECT_TRUE(noConnection->gameObject().activeSelf());
    EXPECT_EQ(g_windowEvents, std::vector<bool>{true});
    EXPECT_EQ(noConnection->opened(), 1);
}

TEST_F(BrokerTest, TheNetworkComingBackIsNoticedWithinOneAndAHalfSeconds) {
    services.device.networkReachable = false;
    services.ads.ready = false;
    BuildBroker();
    game::AdButtonController* button = NewButton();
    StepFrames(1);
    services.device.networkReachable = true;
    // The checks are 1.5 s apart. One frame plus 1.45 s stops short of the next one, and the 0.1 s
    // after it steps past it.
    StepSeconds(1.45f);
    EXPECT_TRUE(g_changes.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(g_changes, std::vector<bool>{true});
    EXPECT_TRUE(AdRewardController::InternetConnection);
    // The button heard the change and now shows that no video is ready.
    EXPECT_FALSE(button->OnButton.Get()->activeSelf());
    EXPECT_TRUE(button->OffButton.Get()->activeSelf());

    services.device.networkReachable = false;
    StepSeconds(1.5f);
    EXPECT_EQ(g_changes, (std::vector<bool>{true, false}));
    // Offline brings the available face back although no video is ready, so that a press can still
    // open the no-connection window.
    EXPECT_TRUE(button->OnButton.Get()->activeSelf());
}

TEST_F(BrokerTest, AButtonShowsAReadyVideoTheFrameItIsSeenOrTheVideoComes) {
    services.ads.ready = false;
    BuildBroker();
    game::AdButtonController* button = NewButton();
    StepFrames(2);
    EXPECT_TRUE(button->OffButton.Get()->activeSelf()) << "no video yet";
    services.ads.ready = true;
    StepFrames(1);
    EXPECT_TRUE(button->OnButton.Get()->activeSelf()) << "the frame it is ready, not up to 0.9 s later";
    EXPECT_FALSE(button->OffButton.Get()->activeSelf());
    // A window opened while a video is ready shows its button at once, before any frame.
    button->gameObject().SetActive(false);
    // Both faces are set wrong by hand and no frame is stepped afterwards, so the enabling itself
    // must be what puts them right.
    button->OnButton.Get()->SetActive(false);
    button->OffButton.Get()->SetActive(true);
    button->gameObject().SetActive(true);
    EXPECT_TRUE(button->OnButton.Get()->activeSelf());
    EXPECT_FALSE(button->OffButton.Get()->activeSelf());
}

TEST_F(BrokerTest, AReadyVideoIsAnnouncedEveryCheckUntilAButtonAsks) {
    services.ads.ready = true;
    BuildBroker();
    // The first check (at build) went online and saw the ready video: two raises at once.
    EXPECT_EQ(g_changes, (std::vector<bool>{true, true}));
    // Covers the checks at 1.5 s and 3 s. Each raises once for the unseen video, so the two raises
    // from the build become four.
    StepSeconds(3.05f);
    EXPECT_EQ(g_changes.size(), 4u) << "at 1.5 s and 3 s again";
    // This question is what ends the repeats; the next 3 s hold two more checks, and neither
    // raises.
    EXPECT_TRUE(broker->isAvailableReward(ListRewardAds::reward_DoubleMoney));
    EXPECT_TRUE(AdRewardController::RewardAvailable);
    StepSeconds(3.0f);
    EXPECT_EQ(g_changes.size(), 4u) << "a button has seen it: quiet from now on";
}

TEST_F(BrokerTest, ApprovalThenCloseDeliversTheRewardAFifthOfASecondLater) {
    BuildBroker();
    Owner* owner = NewOwner();
    // Building the broker may already have asked for videos, so the tests compare with this count
    // instead of with a fixed number.
    const int loadsBefore = services.ads.loadRequests;
    ASSERT_TRUE(owner->Press());
    EXPECT_EQ(services.ads.shows, 1);
    EXPECT_FALSE(SoundController::isEnable) << "no effects while the video plays";
    EXPECT_FALSE(InputOn());

    // The approval marks the reward as earned but does not pay it. A whole second passes here, and
    // the owner still has nothing until after the close.
    services.ads.Send("REWARDAPPROVEDINFO");
    StepSeconds(1);
    services.ads.Send("HIDDENREWARDED");
    EXPECT_TRUE(SoundController::isEnable);
    EXPECT_EQ(services.ads.loadRequests, loadsBefore + 1) << "the next video is asked for at the close";
    EXPECT_FALSE(InputOn()) << "input stays off until the reward is in";
    // The two steps bracket the 0.2 s delay: nothing at 0.15 s, paid by 0.25 s.
    StepSeconds(0.15f);
    EXPECT_EQ(owner->rewards, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(owner->rewards, 1);
    EXPECT_FALSE(owner->waiting);
    EXPECT_TRUE(InputOn());
    // Delivery empties the subscriber list and clears the approval, so a later close without
    // approval finds neither an old owner nor an old mark to pay on.
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), 0u);
    EXPECT_EQ(broker->rewarded(), 1);
    EXPECT_FALSE(broker->rewardOk());
    StepSeconds(2);
    EXPECT_EQ(owner->rewards, 1) << "delivered once";
}

TEST_F(BrokerTest, CloseWithoutApprovalGivesNothingAndTheOwnerKeepsWaiting) {
    BuildBroker();
    Owner* owner = NewOwner();
    const int loadsBefore = services.ads.loadRequests;
    ASSERT_TRUE(owner->Press());
    // The close restores the sound and asks for the next video just as after an approval; the one
    // difference is that no delivery follows, so the owner stays subscribed and waiting.
    services.ads.Send("HIDDENREWARDED");
    StepSeconds(1);
    EXPECT_EQ(owner->rewards, 0);
    EXPECT_TRUE(owner->waiting);
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), 1u);
    EXPECT_TRUE(SoundController::isEnable);
    EXPECT_EQ(services.ads.loadRequests, loadsBefore + 1);
}

TEST_F(BrokerTest, ClosedEarlyOnlyOpensTheSoundGateAndInputReturnsAfterThreeSeconds) {
    BuildBroker();
    Owner* owner = NewOwner();
    const int loadsBefore = services.ads.loadRequests;
    ASSERT_TRUE(owner->Press());
    services.ads.Send("USERCLOSEDEARLY");
    EXPECT_TRUE(SoundController::isEnable);
    EXPECT_EQ(services.ads.loadRequests, loadsBefore) << "this text does not ask for the next video";
    EXPECT_EQ(broker->closedEarly(), 1);
    // With no reward on its way, input comes back by time limit: still off at 2.9 s, on by 3.05 s.
    // No time passes between the press and the text, so the limit can be counted from either here.
    StepSeconds(2.9f);
    EXPECT_FALSE(InputOn());
    StepSeconds(0.15f);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(owner->rewards, 0);
}

TEST_F(BrokerTest, TextsMatchAsSubstringsAndTheFirstMatchWins) {
    struct Case {
        // gateOpens: the sound is back on directly after the text. approves: the text leaves the
        // reward marked as earned. A text that matches nothing leaves the sound off and the reward
        // unmarked.
        const char* text;
        bool gateOpens;
        bool approves;
    };
    const Case cases[] = {
        {"onAdEvent:REWARDAPPROVEDINFO:placement", false, true},
        {"REWARDREJECTED", true, false},
        {"x REWARDTIMEOUT", true, false},
        {"USERCLOSEDEARLY.", true, false},
        {"REWARDAPPROVEDINFO HIDDENREWARDED", false, true},  // approval is looked for first
        {"LOADED", false, false},
        {"", false, false},
    };
    BuildBroker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A show uses up the video, so each round needs a new one or ShowRewardAd would refuse.
        services.ads.ready = true;
        ASSERT_TRUE(broker->ShowRewardAd(ListRewardAds::reward_ChesReward));
        services.ads.Send(c.text);
        EXPECT_EQ(static_cast<bool>(SoundController::isEnable), c.gateOpens);
        EXPECT_EQ(broker->rewardOk(), c.approves);
        // The close ends this round's show whatever its text did, and the half second outlasts the
        // 0.2 s delivery, so nothing pending reaches the next row.
        services.ads.Send("HIDDENREWARDED");
        StepSeconds(0.5f);
    }
}

// A reward goes only to the owner whose video earned it: an owner whose own video ended without
// reward, and that is still subscribed, is passed over.
TEST_F(BrokerTest, ARewardSkipsAnOwnerWhoseOwnVideoEndedWithoutReward) {
    BuildBroker();
    Owner* first = NewOwner("First");
    Owner* second = NewOwner("Second");
    ASSERT_TRUE(first->Press());
    // Neither text is an approval, so the first owner's video ends unpaid. It stays subscribed,
    // which puts two owners on the list when the second one's video pays.
    services.ads.Send("USERCLOSEDEARLY");
    services.ads.Send("HIDDENREWARDED");
    StepSeconds(1);
    ASSERT_TRUE(first->waiting);

    services.ads.ready = true;
    ASSERT_TRUE(second->Press());
    services.ads.Send("REWARDAPPROVEDINFO");
    services.ads.Send("HIDDENREWARDED");
    StepSeconds(0.3f);
    EXPECT_EQ(second->rewards, 1);
    // Being subscribed and still waiting is not enough to be paid; the approval belongs to the
    // second owner's video.
    EXPECT_EQ(first->rewards, 0);
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), 0u) << "the list is emptied after a reward";

    // Its next press starts over and is rewarded as usual.
    services.ads.ready = true;
    // The emptied list dropped this owner too, although it was skipped, so the press has to
    // subscribe it again for the reward to arrive.
    ASSERT_TRUE(first->Press());
    services.ads.Send("REWARDAPPROVEDINFO");
    services.ads.Send("HIDDENREWARDED");
    StepSeconds(0.3f);
    EXPECT_EQ(first->rewards, 1);
}

TEST_F(BrokerTest, NoVideoReadyRefusesQuietlyAndIsCanRewardIgnoresTheConnection) {
    services.ads.ready = false;
    BuildBroker();
    // Online but without a video, the press is refused with no window, and neither the sound nor
    // the input is touched.
    EXPECT_FALSE(NewOwner()->Press());
    EXPECT_FALSE(noConnection->gameObject().activeSelf());
    EXPECT_TRUE(SoundController::isEnable);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(broker->isCanReward());

    services.ads.ready = true;
    services.device.networkReachable = false;
    // Long enough to pass the next 1.5 s check, where the broker notices the lost network.
    // isCanReward still says yes, because it goes by the video alone.
    StepSeconds(1.6f);
    EXPECT_FALSE(AdRewardController::InternetConnection);
    EXPECT_TRUE(broker->isCanReward());
}

TEST_F(BrokerTest, AfterARewardButtonsNoLongerHearItButTheirCheckKeepsFacesCurrent) {
    BuildBroker();
    game::AdButtonController* button = NewButton();
    StepFrames(1);
    // The one subscriber is the button; the owner made below joins it at its press.
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), 1u);
    Owner* owner = NewOwner();
    ASSERT_TRUE(owner->Press());
    services.ads.Send("REWARDAPPROVEDINFO");
    services.ads.Send("HIDDENREWARDED");
    StepSeconds(0.3f);
    // The button's subscription went with the owner's, so from here its faces depend on its own
    // repeated check.
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), 0u);
    EXPECT_TRUE(button->OffButton.Get()->activeSelf()) << "the video was used up";

    services.ads.ready = true;
    // Just over the 0.9 s within which that check comes round again.
    StepSeconds(0.95f);
    EXPECT_TRUE(button->OnButton.Get()->activeSelf());
    EXPECT_FALSE(button->OffButton.Get()->activeSelf());

    button->gameObject().SetActive(false);
    button->gameObject().SetActive(true);
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), 1u) << "enabled again: subscribed again";
}

TEST_F(BrokerTest, TheWindowPopsInAndFadesOutWithInputOffWhileItAnimates) {
    services.device.networkReachable = false;
    BuildBroker();
    // Called on the broker directly: being offline is enough to open the window, with no owner or
    // button involved.
    ASSERT_FALSE(broker->ShowRewardAd(ListRewardAds::reward_DoubleOffline));
    EXPECT_FALSE(InputOn());
    // No frame has been stepped yet, so these are the start values. The panel grows from 0.85 past
    // full size to about 1.07, then settles at 1.
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.85f);
    EXPECT_FLOAT_EQ(noConnection->gameObject().localPosition().z, -70);
    EXPECT_FALSE(group->interactable());
    // At 0.25 s the fade is over and input is back, though the panel is still above full size: the
    // input lock follows the fade, not the scaling.
    StepSeconds(0.25f);
    EXPECT_NEAR(panel->localScale().x, 1.07f, 0.02f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(InputOn());
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1);

    noConnection->CloseWindow();
    // The closing is announced as the fade starts, so listeners hear it while the window object is
    // still active.
    EXPECT_EQ(g_windowEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(InputOn());
    StepSeconds(0.25f);
    EXPECT_FALSE(noConnection->gameObject().activeSelf());
    // The group is left ignoring input, the state from which the next opening starts.
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_TRUE(InputOn());
}

}  // namespace
}  // namespace rb::ads_test
