/*
 * Holds the installed implementation of each platform service in a Slot, and the free functions
 * only forward to it. A getter makes the choice afresh at each call, so a Set shows from the next
 * getter call on, while a reference fetched earlier still points at the service that was replaced.
 */
#include "platform/services/services.h"

#include "platform/services/local_advertising_sdk.h"
#include "platform/services/analytics.h"
#include "platform/services/device.h"
#include "platform/services/notifications.h"
#include "platform/services/social.h"

namespace rb::Services {
namespace {
template <class Interface, class Default>
struct Slot {
    Interface* installed = nullptr;
    Interface& Get() {
        // Built by the first Get(), even when a service is installed, and kept from then on, so it
        // holds its state while another service stands in for it.
        static Default builtIn;
        return installed ? *installed : builtIn;
    }
    Interface* Set(Interface* s) {
        Interface* old = installed;
        installed = s;
        return old;
    }
};
Slot<Device, DesktopDevice> g_device;
Slot<AnalyticsSink, NullAnalyticsSink> g_analytics;
Slot<SocialSdk, LocalSocialSdk> g_social;
Slot<AdvertisingSdk, LocalAdvertisingSdk> g_advertising;
Slot<NotificationService, RecordingNotifications> g_notifications;
}  // namespace

Device& device() { return g_device.Get(); }
Device* SetDevice(Device* d) { return g_device.Set(d); }

AnalyticsSink& analytics() { return g_analytics.Get(); }
AnalyticsSink* SetAnalytics(AnalyticsSink* s) { return g_analytics.Set(s); }
// Reads the pointer instead of calling Get(), which would build the default.
bool HasAnalytics() { return g_analytics.installed != nullptr; }

SocialSdk& social() { return g_social.Get(); }
SocialSdk* SetSocial(SocialSdk* s) { return g_social.Set(s); }

AdvertisingSdk& advertising() { return g_advertising.Get(); }
AdvertisingSdk* SetAdvertising(AdvertisingSdk* a) { return g_advertising.Set(a); }

NotificationService& notifications() { return g_notifications.Get(); }
NotificationService* SetNotifications(NotificationService* n) { return g_notifications.Set(n); }

}  // namespace rb::Services
