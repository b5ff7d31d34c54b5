#pragma once
// Local notifications: reminders the game asks the platform to show after a delay, while it is
// in the background. The game schedules them when it leaves and cancels them all when it comes
// back.
//
//   RecordingNotifications  the built-in service and the headless one: keeps what is pending
//                           (and counts what was ever scheduled); shows nothing.
//   DesktopNotifications    the desktop's notification service (freedesktop, on the session
//                           bus, through libnotify): a pending reminder is shown once its time
//                           comes while the program still runs. Poll() delivers; the window
//                           loop calls it on every pass, paused or not.
//
// The service is reached through Services::notifications(). Main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace rb {

struct LocalNotification {
    int32_t id = 0;                 // the game's own identifier
    double delayMilliseconds = 0;   // from the moment it is sent
    std::string title, message;
    std::string ticker;             // a one-line text some platforms show in the status bar
    bool sound = true, vibrate = true, lights = true;
    std::string smallIcon;          // the plug-in's icon name ("clock")
    Color smallIconColor = Color::White();
    std::string largeIcon;          // an image resource of the application ("main_icon")
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // Schedules one notification.
    virtual void Send(const LocalNotification& notification) = 0;
    // Cancels every notification of the application: pending ones, and shown ones where the
    // service can take them back.
    virtual void CancelAll() = 0;
    virtual std::size_t pendingCount() const = 0;
    // Every notification ever sent, cancelled or not.
    virtual int64_t scheduledCount() const = 0;
    // Shows what is due (services that show anything).
    virtual void Poll() {}
    // Whether reminders show only after the player allowed them (a browser asks once, from a
    // button in the settings window, never by itself); false where nothing needs allowing.
    virtual bool NeedsPermission() const { return false; }
    // Whether the player has not answered yet, so asking would show the question.
    virtual bool PermissionAskable() const { return false; }
    // Shows the question (from a player's tap). The answer comes later.
    virtual void AskPermission() {}
};

// Keeps what is pending in slots that outlive a cancel, so a trip to the background after the
// first copies the texts into buffers it already has instead of allocating new ones.
class RecordingNotifications : public NotificationService {
public:
    RecordingNotifications();
    void Send(const LocalNotification& n) override;
    void CancelAll() override;
    std::size_t pendingCount() const override { return count_; }
    int64_t scheduledCount() const override { return scheduled_; }
    std::span<const LocalNotification> pending() const { return {pending_.data(), count_}; }
    int cancelCalls() const { return cancelCalls_; }

private:
    std::vector<LocalNotification> pending_;
    std::size_t count_ = 0;
    int64_t scheduled_ = 0;
    int cancelCalls_ = 0;
};

class DesktopNotifications final : public NotificationService {
public:
    using Clock = std::chrono::steady_clock;

    // `appName` is how the desktop lists the sender; `appIcon` the name of the game's installed
    // icon (share/icons/hicolor/.../apps/rockbeam.svg), shown for a reminder's large icon.
    explicit DesktopNotifications(std::string appName = "Rockbeam", std::string appIcon = "rockbeam");
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void Send(const LocalNotification& n) override;
    void CancelAll() override;
    std::size_t pendingCount() const override { return count_; }
    int64_t scheduledCount() const override { return scheduled_; }
    void Poll() override;

    // Tests only: the reminders' clock runs this many times faster than the real one (a delay
    // of one hour passes in a second at 3600). 1 by default; values at or below 0 are ignored.
    void SetTimeScale(double scale);
    // Whether a session bus was found (without one nothing is shown, and that was logged once).
    bool hasSessionBus() const { return bus_; }
    // Notifications handed to the desktop so far.
    int64_t shownCount() const { return shown_; }

private:
    struct Pending {
        LocalNotification notification;
        Clock::time_point due;
    };
    bool Show(const LocalNotification& n);
    void CloseShown();

    std::string appName_;
    std::string appIcon_;
    // The first count_ slots are waiting, in the order they were sent; the slots behind them
    // keep their text buffers for the next reminders.
    std::vector<Pending> pending_;
    std::size_t count_ = 0;
    std::vector<void*> shownHandles_;  // NotifyNotification*, kept to take them back
    double timeScale_ = 1;
    int64_t scheduled_ = 0, shown_ = 0;
    bool bus_ = false;
    bool initialised_ = false;
    bool failureLogged_ = false;
};

}  // namespace rb
