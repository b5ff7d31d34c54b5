// The reminder scheduler: what one trip to the background schedules (the four texts exactly,
// their delays, order and plug-in settings), that a second trip replaces rather than adds, and
// that coming back leaves nothing pending.
#include <gtest/gtest.h>

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "shell/push_notification.h"
#include "shell/shell_controller.h"

namespace rb::game {
namespace {

// Swaps the notification service for a recording one, sends the game to the background and back
// through the engine's pause state, and reads what PushNotification has left pending. The recorder
// goes in before the scheduler is created, and the earlier service returns after each test. The
// last test starts the game anew and reaches the scheduler through the shell instead.
class RemindersTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        previous_ = Services::SetNotifications(&notifications);
        scheduler = scene().CreateObject(PushNotification::kName)->AddComponent<PushNotification>();
        StepFrames(1);
    }
    // Runs while the recorder member still exists; without it, Services would be left pointing at
    // a destroyed object.
    void TearDown() override { Services::SetNotifications(previous_); }

    RecordingNotifications notifications;
    PushNotification* scheduler = nullptr;

private:
    NotificationService* previous_ = nullptr;
};

TEST_F(RemindersTest, GoingAwaySchedulesTheFourRemindersInOrderWithTheirSettings) {
    engine->SetApplicationPaused(true);
    const auto pending = notifications.pending();
    // Stops the test on a wrong count, because the loop below indexes entries 0 to 3.
    ASSERT_EQ(pending.size(), 4u);
    struct Expected {
        double ms;
        const char* title;
        const char* message;
    };
    // The delays are one hour, one day, three days and seven days in milliseconds, for example 3 x
    // 86400000 = 259200000.
    const Expected expected[4] = {
        {3600000, "Emergency readiness!", "We are entering a huge crystal belt and need your assistance!"},
        {86400000, "The storage is full!", "We need your order to sell the resources and continue the mining!"},
        {259200000, "A huge crystal field is detected!", "Let\xE2\x80\x99s blast it off and get our money!"},
        {604800000, "A giant crystal is heading to our base!",
         "Come back and load your cannons, it\xE2\x80\x99s time to take immediate action!"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const LocalNotification& n = pending[static_cast<std::size_t>(i)];
        EXPECT_EQ(n.delayMilliseconds, expected[i].ms);
        EXPECT_EQ(n.title, expected[i].title);
        EXPECT_EQ(n.message, expected[i].message);
        EXPECT_EQ(n.ticker, "Ticker");
        EXPECT_TRUE(n.sound && n.vibrate && n.lights);
        EXPECT_EQ(n.smallIcon, "clock");
        EXPECT_NEAR(n.smallIconColor.r, 0.745098f, 1e-6f);
        EXPECT_EQ(n.smallIconColor.g, 0);
        EXPECT_EQ(n.smallIconColor.b, 0);
        EXPECT_EQ(n.smallIconColor.a, 1);
        EXPECT_EQ(n.largeIcon, "main_icon");
        // No exact id is expected, only one from 0 up to one below the largest signed 32-bit
        // integer.
        EXPECT_GE(n.id, 0);
        EXPECT_LE(n.id, 2147483646);
    }
    EXPECT_EQ(scheduler->scheduledCount(), 4);
}

TEST_F(RemindersTest, TwoTripsAwayLeaveExactlyFourAndComingBackLeavesNone) {
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(notifications.pendingCount(), 0u);
    engine->SetApplicationPaused(true);
    // Two pause reports without a return in between (a phone may send them): the first set goes.
    scheduler->OnApplicationPause(true);
    EXPECT_EQ(notifications.pendingCount(), 4u);
    // This count is a running total that cancelling does not lower: three pause reports of four
    // reminders each make 12, while only the last four are pending.
    EXPECT_EQ(scheduler->scheduledCount(), 12);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(notifications.pendingCount(), 0u);
}

TEST_F(RemindersTest, StartUpMakesSureTheSchedulerExistsThroughTheShell) {
    // SetUp has already made a scheduler, so the game is launched again to begin with none; the
    // null check confirms that before the shell is involved.
    Relaunch();
    EXPECT_EQ(PushNotification::Cached(), nullptr);
    ShellPort* shell = scene().CreateObject(ShellController::kName)->AddComponent<ShellController>();
    shell->PushNotificationSingle();
    // The test never adds a PushNotification itself after the relaunch, so one found here came
    // from the shell.
    EXPECT_NE(PushNotification::Cached(), nullptr);
}

}  // namespace
}  // namespace rb::game
