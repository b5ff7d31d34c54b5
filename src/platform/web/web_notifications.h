#pragma once
// WebNotifications: the game's reminders in the browser (page_device.js). What the game sends
// is kept as the recording service keeps it (so the counts are the same as everywhere) and also
// handed to the page, whose timers show each one through the service worker's registration
// when its time comes while the page is still in the background, if the player allowed
// reminders. Asking for that permission is a button in the settings window; the page never asks
// by itself. A tab that is closed shows nothing later (the browser keeps no timer for it).
#include "platform/services/notifications.h"

namespace rb::web {

class WebNotifications final : public RecordingNotifications {
public:
    void Send(const LocalNotification& n) override;
    void CancelAll() override;
    bool NeedsPermission() const override { return true; }
    bool PermissionAskable() const override;
    void AskPermission() override;
    // Tests only: reminders come due this many times sooner (values at or below 0 are ignored).
    void SetTimeScale(double scale);
};

}  // namespace rb::web
