#pragma once
// The advertising SDK (rewarded videos): the calls start-up makes, and its key as a setting.
//
// The rewarded-video flow itself (listener, ready query, show, the events it sends) belongs to
// the ad broker and is added to this interface with it. LocalAdvertisingSdk records the calls.
// Main thread only.
#include <string>
#include <string_view>

namespace rb {

// An SDK key: 86 characters, each a letter, a digit, '-' or '_'.
inline constexpr std::size_t kAdvertisingSdkKeyLength = 86;
bool IsWellFormedAdvertisingSdkKey(std::string_view key);

// The key the desktop build ships with. The desktop stand-in accepts any well-formed key; a
// phone build sets its own key in the start-up object's settings.
inline constexpr std::string_view kDesktopAdvertisingSdkKey =
    "rockbeam-desktop-rewarded-video-stand-in_0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFG";

class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;
    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void Initialize() = 0;
    // Requests (loads) the next rewarded video.
    virtual void LoadRewardedVideo() = 0;
};

class LocalAdvertisingSdk : public AdvertisingSdk {
public:
    void SetSdkKey(std::string_view key) override { key_.assign(key); }
    void Initialize() override { ++initializeCalls_; }
    void LoadRewardedVideo() override { ++loadRequests_; }

    const std::string& sdkKey() const { return key_; }
    bool initialized() const { return initializeCalls_ > 0; }
    int initializeCalls() const { return initializeCalls_; }
    int loadRequests() const { return loadRequests_; }

private:
    std::string key_;
    int initializeCalls_ = 0;
    int loadRequests_ = 0;
};

}  // namespace rb
