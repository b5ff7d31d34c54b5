// The desktop's rewarded video: a sponsor break on the game clock, pressed through the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/services/local_advertising_sdk.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/step_seconds.h"

namespace rb {
namespace {

// Stands in for the game's receiver of ad events. The sdk is given only the name of the object
// that carries it, and each test reads what arrived from here.
class Listener : public Component, public AdvertisingListener {
public:
    // The count goes up whether or not recording is on, so a test that keeps no texts can still
    // check how many events came.
    void OnAdvertisingEvent(std::string_view text) override {
        ++heard;
        if (record) texts.emplace_back(text);
    }
    std::vector<std::string> texts;
    int heard = 0;
    bool record = true;  // off where the test counts allocations
};

using Texts = std::vector<std::string>;

// Runs a real engine and sdk, with one listener on an object named "Broker". Tests move time only
// by stepping the engine, so every delay is measured in game seconds, not real ones.
class SponsorBreakTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    void SetUp() override {
        listener = engine.scene().CreateObject("Broker")->AddComponent<Listener>();
        sdk.SetEventListener("Broker");
        sdk.Initialize();
    }
    void StepSeconds(float s) { test::StepSeconds(engine, s, kDt); }
    // Loads, waits until ready and shows.
    SponsorBreak& Show() {
        sdk.LoadRewardedVideo();
        // The extra 0.05 s is three frames, so the check does not fall on the very frame the load
        // ends.
        StepSeconds(LocalAdvertisingSdk::kLoadSeconds + 0.05f);
        EXPECT_TRUE(sdk.IsRewardedVideoReady());
        sdk.ShowRewardedVideo();
        SponsorBreak* on = SponsorBreak::OnScreen();
        EXPECT_NE(on, nullptr);
        return *on;
    }
    // A finger down and up at the middle of `button`, a frame apart.
    void Tap(RectTransform* button) {
        ASSERT_NE(button, nullptr);
        const Vec2 at = button->ScreenRect().center();
        Input::FeedPointerDown(3, at);
        engine.Step(kDt);
        Input::FeedPointerUp(3, at);
        engine.Step(kDt);
    }
    std::string Countdown(SponsorBreak& b) {
        GameObject* text = b.gameObject().FindChild("Card")->FindChild("Countdown");
        return text->GetComponent<Text>()->text();
    }

    Engine engine;
    LocalAdvertisingSdk sdk;
    Listener* listener = nullptr;
};

TEST_F(SponsorBreakTest, AVideoIsReadyAMomentAfterALoadAndOnlyAfterInitialize) {
    LocalAdvertisingSdk fresh;
    fresh.LoadRewardedVideo();
    engine.Step(3);
    EXPECT_FALSE(fresh.IsRewardedVideoReady()) << "a load before Initialize is dropped";

    EXPECT_FALSE(sdk.IsRewardedVideoReady());
    sdk.LoadRewardedVideo();
    // The two waits bracket the load time: 0.1 s short of it, then 0.15 s more, which ends 0.05 s
    // past it.
    StepSeconds(LocalAdvertisingSdk::kLoadSeconds - 0.1f);
    EXPECT_FALSE(sdk.IsRewardedVideoReady());
    StepSeconds(0.15f);
    EXPECT_TRUE(sdk.IsRewardedVideoReady());
    sdk.ShowRewardedVideo();
    EXPECT_FALSE(sdk.IsRewardedVideoReady()) << "a shown video is used up";
    EXPECT_EQ(sdk.breaksShown(), 1);
}

TEST_F(SponsorBreakTest, WatchedToTheEndItApprovesShowsCloseAndReportsTheClose) {
    SponsorBreak& b = Show();
    // Without the game's words the countdown is the bare number.
    EXPECT_EQ(Countdown(b), "5");
    EXPECT_FALSE(b.closeButton()->owner()->activeSelf());
    // The odd 0.05 s keeps the later checks off the whole seconds. The clock reads 1.05, 4.05 and
    // then 5.05 s, which leaves 4, 1 and 0 on a countdown from 5.
    StepSeconds(1.05f);
    EXPECT_EQ(Countdown(b), "4");
    // The game's writer words it from the moment it is set.
    b.SetCountdownWriter([](Text& label, int left) { label.SetText(left > 0 ? (left == 4 ? "four" : "soon") : "done"); });
    EXPECT_EQ(Countdown(b), "four");
    StepSeconds(3.0f);
    EXPECT_EQ(Countdown(b), "soon");
    EXPECT_TRUE(listener->texts.empty());
    StepSeconds(1.0f);
    EXPECT_EQ(listener->texts, Texts{"REWARDAPPROVEDINFO"});
    EXPECT_EQ(Countdown(b), "done");
    // An empty writer brings back the bare countdown at once, without a frame in between.
    b.SetCountdownWriter({});
    EXPECT_EQ(Countdown(b), "") << "the bare countdown shows nothing once the reward is earned";
    EXPECT_TRUE(b.closeButton()->owner()->activeSelf());

    StepSeconds(10);
    EXPECT_TRUE(b.showing()) << "it waits for the player to close it";
    Tap(b.closeButton());
    EXPECT_EQ(listener->texts, (Texts{"REWARDAPPROVEDINFO", "HIDDENREWARDED"}));
    EXPECT_EQ(SponsorBreak::OnScreen(), nullptr);
    EXPECT_FALSE(sdk.IsRewardedVideoReady()) << "the next one needs its own load";
}

TEST_F(SponsorBreakTest, SkippingBeforeTheEndIsAnEarlyClose) {
    SponsorBreak& b = Show();
    StepSeconds(2);
    Tap(b.skipButton());
    // HIDDENREWARDED ends a skipped break as well as a watched one, so only the text before it
    // tells whether the reward was earned.
    EXPECT_EQ(listener->texts, (Texts{"USERCLOSEDEARLY", "HIDDENREWARDED"}));
    EXPECT_FALSE(b.showing());
}

TEST_F(SponsorBreakTest, APressMustBeginAndEndOnTheSameButton) {
    SponsorBreak& b = Show();
    const Vec2 skip = b.skipButton()->ScreenRect().center();
    Input::FeedPointerDown(3, skip);
    engine.Step(kDt);
    // The finger slides off the button in a frame of its own, before it lifts, so the press begins
    // on skip and ends elsewhere.
    Input::FeedPointerMove(3, {skip.x - 400, skip.y - 600});
    engine.Step(kDt);
    Input::FeedPointerUp(3, {skip.x - 400, skip.y - 600});
    engine.Step(kDt);
    EXPECT_TRUE(b.showing());
    EXPECT_TRUE(listener->texts.empty());
}

TEST_F(SponsorBreakTest, TheGameUnderTheBreakGetsNoTouches) {
    // This finger goes down before the break and stays down through the whole load inside Show().
    Input::FeedPointerDown(1, {100, 100});
    engine.Step(kDt);
    ASSERT_EQ(Input::touchCount(), 1);
    SponsorBreak& b = Show();
    // The break holds the input capture while it is up. That is why its own skip button still
    // answers below while the game counts no touches.
    EXPECT_EQ(InputSystem::Instance().capture(), &b);
    engine.Step(kDt);
    EXPECT_TRUE(Input::touchCount() == 0 || Input::GetTouch(0).phase == TouchPhase::Canceled)
        << "the finger already down is taken away";
    Input::FeedPointerDown(2, {300, 300});
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 0);
    Tap(b.skipButton());
    EXPECT_EQ(InputSystem::Instance().capture(), nullptr);
    Input::FeedPointerUp(2, {300, 300});
    // Pointer 1 was never lifted, yet a count of 1 is expected: only the new pointer 4 may reach
    // the game, not a finger left over from the break.
    Input::FeedPointerDown(4, {300, 300});
    engine.Step(kDt);
    EXPECT_EQ(Input::touchCount(), 1) << "the pointer is the game's again";
}

TEST(SponsorBreakEndTest, APauseOrAQuitDuringTheBreakClosesItEarly) {
    // One row per way to end the break: `pause` picks between pausing and quitting, and `watched`
    // is the seconds on screen before that.
    struct Case {
        const char* what;
        bool pause;
        float watched;
        Texts texts;
    };
    const Case cases[] = {
        {"pause", true, 2, {"USERCLOSEDEARLY", "HIDDENREWARDED"}},
        {"quit", false, 2, {"USERCLOSEDEARLY", "HIDDENREWARDED"}},
        // Watched to the end already: the reward stands, only the close is reported.
        {"pause after the end", true, 6, {"REWARDAPPROVEDINFO", "HIDDENREWARDED"}},
    };
    constexpr float kDt = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and sdk for each row, so a paused or quit engine is not carried into the
        // next.
        Engine engine;
        LocalAdvertisingSdk sdk;
        sdk.Initialize();
        // Here the name is set before any object called "Broker" exists, the reverse of the
        // fixture's order, and the events must still arrive.
        sdk.SetEventListener("Broker");
        auto* heard = engine.scene().CreateObject("Broker")->AddComponent<Listener>();
        sdk.LoadRewardedVideo();
        // 150 frames are 2.5 s, which has to be longer than the load.
        for (int i = 0; i < 150; ++i) engine.Step(kDt);
        sdk.ShowRewardedVideo();
        ASSERT_NE(SponsorBreak::OnScreen(), nullptr);
        // The cast may drop a frame to rounding. That does no harm, as 2 s and 6 s are both far
        // from the end at 5 s.
        for (int i = 0, n = static_cast<int>(c.watched / kDt); i < n; ++i) engine.Step(kDt);
        if (c.pause) engine.SetApplicationPaused(true);
        else engine.Quit();
        // No frame is stepped after the pause or quit, so the events must be delivered inside that
        // call.
        EXPECT_EQ(heard->texts, c.texts);
        EXPECT_EQ(SponsorBreak::OnScreen(), nullptr);
    }
}

TEST_F(SponsorBreakTest, ABreakOnScreenWithItsCountdownAllocatesNothingPerFrame) {
    // The first break makes its objects; the second is the steady state.
    SponsorBreak& first = Show();
    Tap(first.skipButton());
    SponsorBreak& b = Show();
    StepSeconds(0.5f);
    // Storing a text can allocate, which would be counted against the break.
    listener->record = false;
    const uint64_t before = alloc::Count();
    // With the 0.5 s above this makes 6.5 s, past the end at 5 s, so the close button is up for
    // the tap.
    StepSeconds(6);  // the countdown's every step and the approval
    Tap(b.closeButton());
    EXPECT_EQ(alloc::Count() - before, 0u);
    // Two events from the skipped first break, then the approval and the close of the second.
    EXPECT_EQ(listener->heard, 4);
}

}  // namespace
}  // namespace rb
