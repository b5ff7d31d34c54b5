/*
 * Keeps each reminder in the C++ record and passes it on to the page's timers through small
 * JavaScript bridges. Sending and cancelling go to the base class first and then to the page, so
 * record and timers change together.
 */
#include "platform/web/web_notifications.h"

#include <emscripten.h>

namespace rb::web {
namespace {

// The byte lengths bound the reads, so the text needs no closing zero. UTF8ToString makes
// JavaScript strings of it, so the notification may go once the call returns.
EM_JS(void, rb_js_reminder_schedule, (int id, double delayMs, const char* title, int titleLength, const char* body, int bodyLength), {
    Module.rbWeb.reminders.schedule(id, delayMs, UTF8ToString(title, titleLength), UTF8ToString(body, bodyLength));
});
EM_JS(void, rb_js_reminders_cancel, (), { Module.rbWeb.reminders.cancelAll(); });
EM_JS(int, rb_js_reminders_askable, (), { return Module.rbWeb.reminders.askable(); });
EM_JS(void, rb_js_reminders_ask, (), { Module.rbWeb.reminders.ask(); });
EM_JS(void, rb_js_reminders_time_scale, (double scale), { Module.rbWeb.reminders.timeScale = scale; });

}  // namespace

void WebNotifications::Send(const LocalNotification& n) {
    RecordingNotifications::Send(n);
    rb_js_reminder_schedule(n.id, n.delayMilliseconds, n.title.data(), static_cast<int>(n.title.size()), n.message.data(),
                            static_cast<int>(n.message.size()));
}

void WebNotifications::CancelAll() {
    RecordingNotifications::CancelAll();
    rb_js_reminders_cancel();
}

bool WebNotifications::PermissionAskable() const { return rb_js_reminders_askable() != 0; }

void WebNotifications::AskPermission() { rb_js_reminders_ask(); }

void WebNotifications::SetTimeScale(double scale) {
    if (scale > 0) rb_js_reminders_time_scale(scale);
}

}  // namespace rb::web
