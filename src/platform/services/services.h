#pragma once
// The platform services the game reaches instead of phone SDKs: device, analytics, social and
// advertising. Each getter returns the installed service, or a built-in default:
//   device       DesktopDevice
//   analytics    NullAnalyticsSink (drops events until the analytics host installs the log)
//   social       LocalSocialSdk
//   advertising  LocalAdvertisingSdk
//   notifications RecordingNotifications (the window installs the desktop's service)
// Set*() installs a service that the caller owns (nullptr: back to the default) and returns the
// one it replaces (nullptr when that was the default). An installed service must stay alive
// until it is replaced; tests put the previous one back when they end. Main thread only.
namespace rb {

class Device;
class AnalyticsSink;
class SocialSdk;
class AdvertisingSdk;
class NotificationService;

namespace Services {
Device& device();
Device* SetDevice(Device* device);

AnalyticsSink& analytics();
AnalyticsSink* SetAnalytics(AnalyticsSink* sink);
// Whether a sink other than the built-in one is installed.
bool HasAnalytics();

SocialSdk& social();
SocialSdk* SetSocial(SocialSdk* social);

AdvertisingSdk& advertising();
AdvertisingSdk* SetAdvertising(AdvertisingSdk* advertising);

NotificationService& notifications();
NotificationService* SetNotifications(NotificationService* notifications);
}  // namespace Services

}  // namespace rb
