// The desktop's reminders, through libnotify. Kept apart from the recording service so that a
// build without a desktop notification service (the browser's) needs no libnotify.
#include "platform/services/notifications.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/services/notify_library.h"

namespace rb {
namespace {

// A session bus the desktop's notification service can be reached on: the address the session
// gave, or the per-user bus socket. Without one, libnotify would try to start a bus of its own.
bool SessionBusAvailable() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st{};
    const std::string bus = std::string(runtime) + "/bus";
    return ::stat(bus.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Room made up front for the texts of a reminder: the game's longest is 80 bytes.
constexpr std::size_t kTextRoom = 128;
constexpr std::size_t kSlotsUpFront = 8;

}  // namespace

// --- the desktop's notification service ---

DesktopNotifications::DesktopNotifications(std::string appName, std::string appIcon)
    : appName_(std::move(appName)), appIcon_(std::move(appIcon)) {
    pending_.resize(kSlotsUpFront);
    for (Pending& slot : pending_) {
        slot.notification.title.reserve(kTextRoom);
        slot.notification.message.reserve(kTextRoom);
    }
    shownHandles_.reserve(kSlotsUpFront);
    bus_ = SessionBusAvailable();
    if (!bus_) {
        Log::Warning("no session bus: reminders are kept while the game is away but not shown on the desktop");
        return;
    }
    if (std::string missing; !OpenNotifyLibrary(missing)) {
        Log::Warning(missing + ": reminders are kept while the game is away but not shown on the desktop");
        return;
    }
    initialised_ = notify_init(appName_.c_str());
    if (!initialised_) Log::Warning("the desktop's notification service cannot be reached; reminders are not shown");
}

DesktopNotifications::~DesktopNotifications() {
    for (void* h : shownHandles_) g_object_unref(h);
    shownHandles_.clear();
    if (initialised_) notify_uninit();
}

void DesktopNotifications::SetTimeScale(double scale) {
    if (scale > 0) timeScale_ = scale;
}

void DesktopNotifications::Send(const LocalNotification& n) {
    const double ms = n.delayMilliseconds > 0 ? n.delayMilliseconds / timeScale_ : 0;
    const auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    const Clock::time_point due = Clock::now() + delay;
    if (count_ < pending_.size()) {
        pending_[count_].notification = n;  // copy-assigning keeps the slot's buffers when the text fits
        pending_[count_].due = due;
    } else {
        pending_.push_back({n, due});
    }
    ++count_;
    ++scheduled_;
}

void DesktopNotifications::CancelAll() {
    count_ = 0;
    CloseShown();
}

void DesktopNotifications::CloseShown() {
    for (void* h : shownHandles_) {
        auto* notification = static_cast<NotifyNotification*>(h);
        notify_notification_close(notification, nullptr);
        g_object_unref(notification);
    }
    shownHandles_.clear();
}

void DesktopNotifications::Poll() {
    if (count_ == 0) return;
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < count_;) {
        if (pending_[i].due > now) {
            ++i;
            continue;
        }
        // Taken out of the waiting ones first (Show may not come back to this list), its slot
        // moved behind them by swaps, which keep every buffer.
        const auto at = pending_.begin() + static_cast<std::ptrdiff_t>(i);
        std::rotate(at, at + 1, pending_.begin() + static_cast<std::ptrdiff_t>(count_));
        --count_;
        Show(pending_[count_].notification);
    }
}

bool DesktopNotifications::Show(const LocalNotification& n) {
    if (!initialised_) return false;
    // A reminder with the application's image as its large icon shows the game's installed icon
    // (also as the image the desktop may show larger); without one, the plug-in's clock icon is
    // the desktop's "appointment-soon". The desktop has no use for the ticker, the vibration, the
    // light or the icon's colour.
    const bool gameIcon = !n.largeIcon.empty() && !appIcon_.empty();
    const char* icon = gameIcon ? appIcon_.c_str() : (n.smallIcon == "clock" ? "appointment-soon" : nullptr);
    NotifyNotification* notification = notify_notification_new(n.title.c_str(), n.message.c_str(), icon);
    if (gameIcon) notify_notification_set_hint(notification, "image-path", g_variant_new_string(appIcon_.c_str()));
    notify_notification_set_app_name(notification, appName_.c_str());
    notify_notification_set_category(notification, "x-rockbeam.reminder");
    if (!n.sound) notify_notification_set_hint(notification, "suppress-sound", g_variant_new_boolean(TRUE));
    GError* error = nullptr;
    if (!notify_notification_show(notification, &error)) {
        if (!failureLogged_) {
            Log::Warning(std::string("a reminder could not be shown: ") + (error ? error->message : "unknown error"));
            failureLogged_ = true;
        }
        if (error) g_error_free(error);
        g_object_unref(notification);
        return false;
    }
    shownHandles_.push_back(notification);
    ++shown_;
    return true;
}

}  // namespace rb
