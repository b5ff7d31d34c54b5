/*
 * Creates the reminder scheduler on its own object and registers a callback that reports how many
 * reminders were scheduled and how many are pending.
 */
#include "scene/reminder_objects.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/services/notifications.h"
#include "platform/services/run_summary.h"
#include "platform/services/services.h"
#include "shell/push_notification.h"

namespace rb::game {

void AddReminderObjects(Scene& scene) {
    auto* scheduler = scene.CreateObject(PushNotification::kName)->AddComponent<PushNotification>();
    // The callback runs after this function returns, so it holds a Ref and reports 0 scheduled if
    // the scheduler is gone.
    RunSummary::Add("reminders", [ref = Ref<PushNotification>(scheduler)] {
        const PushNotification* p = ref.Get();
        nlohmann::json figure;
        figure["scheduled"] = p ? p->scheduledCount() : 0;
        figure["pending"] = Services::notifications().pendingCount();
        return figure;
    });
}

}  // namespace rb::game
