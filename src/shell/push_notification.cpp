#include "shell/push_notification.h"

#include <string>

#include "frame/shared_ads_shell.h"
#include "platform/services/notifications.h"
#include "platform/services/services.h"

namespace rb::game {

PushNotification::PushNotification() {
    scratch_.title.reserve(128);
    scratch_.message.reserve(128);
    // The service (the built-in recorder when none was installed) makes its slots when first
    // reached: now, rather than on the first trip to the background.
    (void)Services::notifications();
}

void PushNotification::ScheduleNotification(std::string_view title, std::string_view text, double milliseconds) {
    LocalNotification& n = scratch_;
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
    Services::notifications().CancelAll();
    if (!pause) return;
    for (const Reminder& r : kReminders) ScheduleNotification(r.title, r.message, r.milliseconds);
}

void PushNotification::InstallPlugs() {
    shared::PushNotification::Single.Set([] { PushNotification::Single(); });
}

}  // namespace rb::game
