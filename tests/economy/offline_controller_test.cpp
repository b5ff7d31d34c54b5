// Offline earnings: the amount for an absence (the free minute, the one-day cap, saturation),
// the away stamp written at pause and quit and consumed once at start or resume, stamps that
// pay nothing, a new return replacing the waiting amount, and collecting once, single or double.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "ads/ad_reward_controller.h"
#include "ads/no_connection_controller.h"
#include "economy/offline_controller.h"
#include "economy/upgrade_manager.h"
#include "guns/touch_controller.h"
#include "platform/ui/canvas_group.h"
#include "reward_fixture.h"

namespace rb::game::reward_test {
namespace {

// The cap applies to the seconds left after the free minute, so the full day is reached at kDay +
// 60 seconds away.
constexpr int64_t kDay = 86400;

// The amount is min(elapsed - 60, one day) * rate / 60, the rate being money per minute. For 600 s
// at 5 that is 540 * 5 / 60 = 45, and for a capped absence 86400 * 5 / 60 = 7200. The smallest
// 64-bit value must give 0: a wrapping subtraction of the free minute would turn it into a huge
// absence and pay a whole day.
TEST(OfflineAmountTest, FreeMinuteOneDayCapAndSaturation) {
    struct Case {
        int64_t elapsed;
        float rate;
        int32_t amount;
    } const cases[] = {
        {0, 5, 0},
        {60, 5, 0},               // the free minute
        {61, 5, 1},               // 1 s * 5/60 is below 1: at least 1
        {600, 5, 45},             // 540 s counted
        {3 * kDay, 5, 7200},      // capped at one day
        {kDay + 60, 5, 7200},     // exactly one day counted
        {kDay + 61, 5, 7200},     // one second past the cap
        {-3600, 5, 0},            // a clock set back
        {std::numeric_limits<int64_t>::max(), 5, 7200},  // years ahead: saturates, still one day
        {std::numeric_limits<int64_t>::min(), 5, 0},
        {int64_t{1} << 32, 5, 7200},  // would wrap to 0 s if cut to 32 bits
        {600, 8e8f, std::numeric_limits<int32_t>::max()},  // a huge rate saturates, never wraps
        {600, 23, 207},           // 540 s at the offline upgrade's level 3 rate (5 + 2 * 3^2)
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfflineController::AmountFor(c.elapsed, c.rate), c.amount) << c.elapsed << " s at " << c.rate;
}

// Units are cut, not rounded: 3 h 12 min 59 s reads 3 and 12. Hours take over at 3600 s, and 86399
// s still reads as 23 hours 59. Minutes leave the second figure empty, while hours and days fill
// it even when it is 0.
TEST(OfflineAwayTest, TheTimeAwayReadsInMinutesHoursOrDays) {
    struct Case {
        int64_t seconds;
        std::string_view key, first, second;
    };
    const Case cases[] = {
        {-5, "offline_away_minutes", "0", ""},  // a clock set back
        {61, "offline_away_minutes", "1", ""},
        {3599, "offline_away_minutes", "59", ""},
        {3600, "offline_away_hours", "1", "0"},
        {3 * 3600 + 12 * 60 + 59, "offline_away_hours", "3", "12"},
        {86399, "offline_away_hours", "23", "59"},
        {86400 + 2 * 3600, "offline_away_days", "1", "2"},
        {400LL * 86400, "offline_away_days", "400", "0"},  // the time away is told, even past the paid day
    };
    // Both strings are reused by all rows, so each call has to replace what the row before left in
    // them.
    std::string first, second;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(OfflineController::AwayKey(c.seconds, first, second), c.key);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

// The absence is measured on the device clock, which the tests move by hand, while fades and waits
// run on engine time through StepSeconds and StepFrames.
class OfflineControllerTest : public RewardSceneTest {
protected:

    OfflineController* offline() { return OfflineController::Single(); }
    bool WindowShown() { return offline()->BoxWindow->activeSelf(); }
    std::string AmountText() { return offline()->CountMining->text(); }
    // A stamp has two parts, the date and the MiningOn flag. The date alone pays nothing, so a
    // test that fakes an absence needs both.
    void StampAt(BinaryDate::TimePoint at) {
        SaveManager::SetDate(SaveKeys::TimeStartMining, at);
        Prefs::SetInt(SaveKeys::MiningOn, 1);
    }
};

// Follows one absence through pause, resume, collect and fade. Ten minutes away leave 540 s after
// the free minute, and 540 * 5 / 60 = 45.
TEST_F(OfflineControllerTest, TenMinutesAwayOffersFortyFiveAndCollectPaysItOnce) {
    Build();
    EXPECT_FALSE(WindowShown());
    const int64_t before = Balance();

    engine->SetApplicationPaused(true);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::MiningOn), 1);
    EXPECT_EQ(SaveManager::GetDate(SaveKeys::TimeStartMining), services.device.now);
    // The sign comes from the kind stored in the top bits of the binary date. With value_or(0) a
    // missing or unreadable stamp fails this check too.
    EXPECT_LT(SaveManager::GetInt64(SaveKeys::TimeStartMining).value_or(0), 0) << "local kind: the text is negative";
    // Only the device clock moves here. No frame is stepped, so the window has to open within the
    // resume call itself.
    services.device.now += std::chrono::minutes(10);
    engine->SetApplicationPaused(false);

    EXPECT_EQ(Prefs::GetInt(SaveKeys::MiningOn), 0) << "consumed at once";
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(AmountText(), Shown("45"));
    EXPECT_EQ(offline()->AwayTime->text(), "Away for 10 min") << "over the amount";
    EXPECT_EQ(offline()->plusMining(), 45);
    EXPECT_FALSE(TouchController::Single()->Raycaster->enabled()) << "no aim starts under the window";
    EXPECT_EQ(Balance(), before) << "nothing is paid before the collect";

    StepFrames(1);
    offline()->CloseWindowMining(false);
    EXPECT_EQ(Balance(), before + 45);
    EXPECT_TRUE(TouchController::Single()->Raycaster->enabled());
    // This second collect comes while the window is still fading out, so it is the cleared amount
    // and not a hidden window that stops a second payment.
    offline()->CloseWindowMining(false);
    EXPECT_EQ(Balance(), before + 45) << "collected once";
    StepSeconds(0.3);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(offline()->MiningWindow->interactable());
    EXPECT_EQ(offline()->offered(), 45);
    EXPECT_EQ(offline()->paid(), 45);

    // A second resume without a pause finds no stamp.
    engine->SetApplicationPaused(true);
    // The pause just above wrote a fresh stamp, so the flag is cleared by hand. With it set, the
    // hour would offer 3540 * 5 / 60 = 295.
    Prefs::SetInt(SaveKeys::MiningOn, 0);
    services.device.now += std::chrono::hours(1);
    engine->SetApplicationPaused(false);
    EXPECT_FALSE(WindowShown());
}

// Covers both ways of collecting in one session. The event counts are checked again after the
// plain collect, and staying at 1 shows that it logged neither event.
TEST_F(OfflineControllerTest, AWatchedVideoPaysTwiceAndSaysCompletedAPlainCollectSaysNothing) {
    Build();
    const int64_t before = Balance();
    Away(std::chrono::minutes(10));
    StepSeconds(0.5);
    offline()->DoubleScore();
    EXPECT_TRUE(offline()->rewardOn());
    EXPECT_EQ(Events("Offline", "Touch"), 1);
    WatchVideo();
    EXPECT_EQ(Balance(), before + 90);
    EXPECT_EQ(offline()->paid(), 90);
    EXPECT_FALSE(offline()->rewardOn());
    EXPECT_EQ(Events("Offline", "Completed"), 1);
    StepSeconds(0.3);
    EXPECT_FALSE(WindowShown());

    Away(std::chrono::minutes(10));
    StepSeconds(0.5);
    offline()->CloseWindowMining(false);
    EXPECT_EQ(Balance(), before + 90 + 45);
    EXPECT_EQ(Events("Offline", "Touch"), 1);
    EXPECT_EQ(Events("Offline", "Completed"), 1);
}

// The handler added by the press outlives a skipped video, because the window still waits for a
// decision. The collect must take it away, or a later video could reach a window that is already
// settled.
TEST_F(OfflineControllerTest, AVideoClosedEarlyLeavesTheWindowAndCollectPaysOnceAndLetsGo) {
    Build();
    const int64_t before = Balance();
    Away(std::chrono::minutes(10));
    StepSeconds(0.5);
    // The starting count is kept because the scene may have listeners of its own; only the change
    // matters.
    const std::size_t listeners = AdRewardController::VideoCompleted.Count();
    offline()->DoubleScore();
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), listeners + 1);
    SkipVideo();
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(offline()->rewardOn()) << "still waiting, as the next press or the collect decides";
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), listeners + 1);
    StepSeconds(3);
    offline()->CloseWindowMining(false);
    EXPECT_EQ(Balance(), before + 45);
    EXPECT_FALSE(offline()->rewardOn());
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), listeners) << "no handler left behind";
    EXPECT_EQ(Events("Offline", "Completed"), 0);
}

// A press after a skipped video must drop the earlier handler before it adds its own. Otherwise
// the count would be listeners + 2 and one finished video would be handled twice.
TEST_F(OfflineControllerTest, ASecondPressTakesBackTheFirstSubscription) {
    Build();
    Away(std::chrono::minutes(10));
    StepSeconds(0.5);
    const std::size_t listeners = AdRewardController::VideoCompleted.Count();
    offline()->DoubleScore();
    SkipVideo();
    // A press does nothing without a ready video, so one is made available before the second
    // press.
    ads.ready = true;
    StepSeconds(3);
    offline()->DoubleScore();
    EXPECT_EQ(AdRewardController::VideoCompleted.Count(), listeners + 1);
    const int64_t before = Balance();
    WatchVideo();
    EXPECT_EQ(Balance(), before + 90) << "paid once, doubled";
}

TEST_F(OfflineControllerTest, WithoutAConnectionTheNoConnectionWindowOpensAndThisOneFadesOutAndBack) {
    Build();
    Away(std::chrono::minutes(10));
    StepSeconds(0.5);
    // The change is not noticed at once. The connection is checked at intervals, so time has to
    // pass before the press sees it.
    services.device.networkReachable = false;
    StepSeconds(2);  // the broker's next connection check
    offline()->DoubleScore();
    EXPECT_FALSE(offline()->rewardOn());
    EXPECT_EQ(NoConnectionController::Single()->opened(), 1);
    StepSeconds(0.3);
    // The window gives way by its alpha and keeps its amount, so closing the other window is
    // enough to bring it back.
    EXPECT_FLOAT_EQ(offline()->MiningWindow->alpha(), 0.0f);
    NoConnectionController::Single()->CloseWindow();
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(offline()->MiningWindow->alpha(), 1.0f);
    EXPECT_TRUE(WindowShown());
    // A press that cannot lead to a video is not logged as a touch.
    EXPECT_EQ(Events("Offline", "Touch"), 0);
}

// Here the connection is up and only the video is missing. The press must leave no waiting state
// behind, and the collect pays the single amount.
TEST_F(OfflineControllerTest, WithNoVideoReadyTheDoubleButtonDoesNothingAndCollectStillWorks) {
    Build();
    const int64_t before = Balance();
    Away(std::chrono::minutes(10));
    StepSeconds(0.5);
    ads.ready = false;
    offline()->DoubleScore();
    EXPECT_FALSE(offline()->rewardOn());
    EXPECT_EQ(ads.shows, 0);
    offline()->CloseWindowMining(false);
    EXPECT_EQ(Balance(), before + 45);
}

// Checks both sides of the free minute through the real pause and resume: 60 s leave nothing to
// count, while 61 s leave one second, which is raised to the minimum of 1.
TEST_F(OfflineControllerTest, SixtySecondsAwayShowsNothingAndSixtyOneShowsOne) {
    Build();
    Away(std::chrono::seconds(60));
    EXPECT_FALSE(WindowShown());
    Away(std::chrono::seconds(61));
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(AmountText(), Shown("1"));
}

// The rate is taken from the upgrade level found on return, not from the level held when the stamp
// was written. The absence is capped, so 86400 * 13 / 60 = 18,720.
TEST_F(OfflineControllerTest, AStampWaitingAtStartUpOpensTheWindowWithTheRateAtReturn) {
    // Three days away, and the offline upgrade bought up to level 2 meanwhile (rate 5 + 2 * 4 = 13).
    Build([this] {
        // The preferences are written through the callback so that they are in place when the
        // starting scene looks for a stamp.
        StampAt(services.device.now - std::chrono::days(3));
        Prefs::SetInt(SaveKeys::UpgrOffline, 2);
    });
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(UpgradeManager::Single()->GetOffline(), 13.0f);
    EXPECT_EQ(AmountText(), Shown("18_720"));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::MiningOn), 0);
}

// The player leaves again with the window still open. The new absence of 61 s is worth 1, and that
// replaces the 45 instead of being added to it.
TEST_F(OfflineControllerTest, ANewReturnReplacesTheAmountWaiting) {
    Build();
    const int64_t before = Balance();
    Away(std::chrono::minutes(10));
    ASSERT_EQ(offline()->plusMining(), 45);
    Away(std::chrono::seconds(61));
    EXPECT_EQ(offline()->plusMining(), 1);
    EXPECT_EQ(AmountText(), Shown("1"));
    StepFrames(1);
    offline()->CloseWindowMining(false);
    EXPECT_EQ(Balance(), before + 1) << "the old amount is not paid";
    // offered() is a running total of the offers made, 45 + 1, although only the last one was
    // paid.
    EXPECT_EQ(offline()->offered(), 46);
}

// Each bad stamp has its flag set, so it is really read at start-up. The flag must be cleared even
// when nothing is paid, or the same stamp would be tried again on a later return.
TEST_F(OfflineControllerTest, StampsThatPayNothingClearTheFlagAndKeepTheWindowHidden) {
    struct Case {
        const char* what;
        std::string stamp;
    };
    // The future row is built from a fixed instant, because the stamps are made before the first
    // scene exists.
    const BinaryDate::TimePoint now = Instant(std::chrono::sys_days{kChristmas}, 10h);
    const Case cases[] = {
        {"not a number", "yesterday"},
        {"empty", ""},
        {"beyond 64 bits", "-99999999999999999999"},
        {"ticks beyond year 9999", std::to_string(int64_t{0x3FFF'FFFF'FFFF'FFFF})},
        {"an hour in the future", std::to_string(BinaryDate::ToBinaryLocal(now + std::chrono::hours(1)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build([&] {
            Prefs::SetString(SaveKeys::TimeStartMining, c.stamp);
            Prefs::SetInt(SaveKeys::MiningOn, 1);
        });
        EXPECT_FALSE(WindowShown());
        EXPECT_EQ(Prefs::GetInt(SaveKeys::MiningOn), 0);
        EXPECT_EQ(offline()->offered(), 0);
        // Each row needs a fresh launch, since a stamp waiting at start-up is consumed once.
        Relaunch();
    }
}

TEST_F(OfflineControllerTest, AStampFromYearOnePaysOneDayInsteadOfOverflowing) {
    // Time points count from the Unix epoch, so minus kUnixEpochTicks is the first tick of year
    // one. The gap of some 2,000 years would not fit in 64 bits if it were turned into
    // nanoseconds, about 6.3e19 against a limit of 9.2e18.
    Build([this] { StampAt(BinaryDate::TimePoint(BinaryDate::Ticks(-BinaryDate::kUnixEpochTicks))); });
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(AmountText(), Shown("7_200"));
}

// The resume finds a stamp two hours ahead of the clock. The negative absence counts as 0, and the
// stamp is used up all the same, so putting the clock right later does not pay for it.
TEST_F(OfflineControllerTest, AClockSetBackDuringTheAbsencePaysNothing) {
    Build();
    Away(-std::chrono::hours(2));
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Prefs::GetInt(SaveKeys::MiningOn), 0);
}

// Unlike the other start-up tests, this one writes no stamp by hand: the date and the flag that
// the second launch reads come from Quit alone.
TEST_F(OfflineControllerTest, QuittingWritesTheStampThatTheNextLaunchPays) {
    Build();
    const BinaryDate::TimePoint quitAt = services.device.now;
    engine->Quit();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::MiningOn), 1);
    EXPECT_EQ(SaveManager::GetDate(SaveKeys::TimeStartMining), quitAt);
    Relaunch();
    // The clock has to be moved before the scene is built, because the absence is worked out while
    // the game starts.
    services.device.now = quitAt + std::chrono::minutes(10);
    BuildGameScene(*engine, LaunchOptions{});
    StepFrames(1);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(AmountText(), Shown("45"));
}

}  // namespace
}  // namespace rb::game::reward_test
