#pragma once
// PushNotification: the reminder scheduler, a scene singleton. Each time the application goes to
// the background it cancels whatever reminders are still pending and schedules the four below;
// each time it comes back it cancels them all. So a player who returns within an hour never sees
// one, and one who stays away a week sees all four. The texts come from the language table (the
// English below when a key is missing).
//
// Reminders go to the platform's notification service (Services::notifications()): shown by the
// desktop while the game waits in the background, recorded by the headless stand-in.
// Start-up makes sure the scheduler exists through ShellPort::PushNotificationSingle.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "platform/services/notifications.h"

namespace rb::game {

class PushNotification final : public MonoSingleton<PushNotification> {
public:
    static constexpr const char* kName = "PushNotification";

    struct Reminder {
        double milliseconds;
        std::string_view title, message;  // English
        std::string_view titleKey, messageKey;
    };
    // In the order they are scheduled. The apostrophes are U+2019.
    static constexpr std::array<Reminder, 4> kReminders{{
        {3'600'000, "Emergency readiness!", "We are entering a huge crystal belt and need your assistance!",
         "reminder_hour_title", "reminder_hour_line"},
        {86'400'000, "The storage is full!", "We need your order to sell the resources and continue the mining!",
         "reminder_day_title", "reminder_day_line"},
        {259'200'000, "A huge crystal field is detected!", "Let\u2019s blast it off and get our money!",
         "reminder_three_days_title", "reminder_three_days_line"},
        {604'800'000, "A giant crystal is heading to our base!",
         "Come back and load your cannons, it\u2019s time to take immediate action!", "reminder_week_title",
         "reminder_week_line"},
    }};
    // The title and message of a reminder in the current language, written into `title` and
    // `message` (no allocation once they have the room).
    static void Words(const Reminder& reminder, std::string& title, std::string& message);
    static constexpr int32_t kMaxIdentifier = 2'147'483'646;
    static constexpr Color kSmallIconColor{190.0f / 255.0f, 0, 0, 1};

    // Schedules one reminder with the plug-in settings every reminder has.
    void ScheduleNotification(std::string_view title, std::string_view text, double milliseconds);

    // Reminders scheduled during this run (four per trip to the background).
    int64_t scheduledCount() const { return scheduled_; }

    void OnApplicationPause(bool pause) override;

    PushNotification();

private:
    // Built again for every reminder; kept so that its texts reuse their buffers.
    LocalNotification scratch_;
    std::string title_, message_;
    int64_t scheduled_ = 0;
};

}  // namespace rb::game
