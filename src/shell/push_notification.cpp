/*
 * Turns the fixed reminder list into notifications whenever the application is paused.
 * OnApplicationPause clears the pending ones, has Words fill the two text buffers for each
 * reminder, and passes them to ScheduleNotification, which sends them through one reused record.
 */
#include "shell/push_notification.h"

#include <string>

#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "frame/local_text.h"

namespace rb::game {

PushNotification::PushNotification() {
    scratch_.title.reserve(128);
    scratch_.message.reserve(128);
    title_.reserve(256);
    message_.reserve(256);
    // The service (the built-in recorder when none was installed) makes its slots when first
    // reached: now, rather than on the first trip to the background.
    (void)Services::notifications();
}

void PushNotification::ScheduleNotification(std::string_view title, std::string_view text, double milliseconds) {
    LocalNotification& n = scratch_;
    // Drawn anew for each reminder and not kept: cancelling goes through CancelAll, which takes no
    // identifier.
    n.id = Rand::Range(0, kMaxIdentifier);
    n.delayMilliseconds = milliseconds;
    n.title.assign(title);
    n.message.assign(text);
    n.ticker = "Ticker";
    n.sound = n.vibrate = n.lights = true;
    n.smallIcon = "clock";
    n.smallIconColor = kSmallIconColor;
    n.largeIcon = "main_icon";
    Services::notifications().Send(n);
    ++scheduled_;
}

void PushNotification::OnApplicationPause(bool pause) {
    // Runs in both directions, so a repeated pause replaces the earlier reminders instead of
    // adding four more.
    Services::notifications().CancelAll();
    if (!pause) return;
    for (const Reminder& r : kReminders) {
        Words(r, title_, message_);
        ScheduleNotification(title_, message_, r.milliseconds);
    }
}

// Title and message fall back separately, so one may be translated while the other stays English.
// With no cached LocalText both are English.
void PushNotification::Words(const Reminder& reminder, std::string& title, std::string& message) {
    const LocalText* local = LocalText::Cached();
    auto lookUp = [local](std::string_view key, std::string_view english, std::string& out) {
        out.clear();
        if (local) {
            const std::string& text = local->TextByKey(key);
            if (!LocalText::IsErrorText(text, key) && text != LocalText::kEmptyText) {
                out.append(text);
                return;
            }
        }
        out.append(english);
    };
    lookUp(reminder.titleKey, reminder.title, title);
    lookUp(reminder.messageKey, reminder.message, message);
}

}  // namespace rb::game
