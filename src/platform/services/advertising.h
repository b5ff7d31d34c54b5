#pragma once
// The advertising SDK (rewarded videos) as the game sees it, and its key as a setting.
//
// The SDK talks back by event texts sent to a named scene object: every component on the object
// named by SetEventListener that is an AdvertisingListener hears each text, on the main thread,
// at the moment the SDK sends it. The texts the game acts on are in AdvertisingEvents; an SDK may
// send others, which a listener ignores.
//
// A rewarded video goes: LoadRewardedVideo (a request) -> ready a while later -> ShowRewardedVideo
// -> texts while it plays -> a close text. A shown video is used up: the next one needs its own
// load request. Implementations: LocalAdvertisingSdk (the desktop's sponsor break,
// local_advertising_sdk.h) and FakeAdvertisingSdk for tests. Main thread only.
#include <cstddef>
#include <string_view>

namespace rb {

// An SDK key: 86 characters, each a letter, a digit, '-' or '_'.
inline constexpr std::size_t kAdvertisingSdkKeyLength = 86;
bool IsWellFormedAdvertisingSdkKey(std::string_view key);

// The key the desktop build ships with. The desktop stand-in accepts any well-formed key; a
// phone build sets its own key in the start-up object's settings.
inline constexpr std::string_view kDesktopAdvertisingSdkKey =
    "rockbeam-desktop-rewarded-video-stand-in_0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFG";

namespace AdvertisingEvents {
// The video was watched far enough: the reward is earned (the close follows).
inline constexpr std::string_view kRewardApproved = "REWARDAPPROVEDINFO";
// The video was closed, with or without a reward.
inline constexpr std::string_view kHidden = "HIDDENREWARDED";
inline constexpr std::string_view kRejected = "REWARDREJECTED";
inline constexpr std::string_view kTimeout = "REWARDTIMEOUT";
// The player closed the video before the reward was earned.
inline constexpr std::string_view kClosedEarly = "USERCLOSEDEARLY";
}  // namespace AdvertisingEvents

class AdvertisingListener {
public:
    virtual ~AdvertisingListener() = default;
    virtual void OnAdvertisingEvent(std::string_view text) = 0;
};

class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;
    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void Initialize() = 0;
    // The scene object whose listeners hear the event texts, by name.
    virtual void SetEventListener(std::string_view objectName) = 0;
    // Requests (loads) the next rewarded video.
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    // Shows the ready video; without one it does nothing.
    virtual void ShowRewardedVideo() = 0;
};

// Sends `text` to every AdvertisingListener component on the first active object named
// `objectName` in the current scene; nothing when there is no engine or no such object.
void SendAdvertisingEvent(std::string_view objectName, std::string_view text);

}  // namespace rb
