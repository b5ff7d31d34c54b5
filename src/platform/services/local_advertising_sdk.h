#pragma once
// LocalAdvertisingSdk: the desktop's advertising SDK. A rewarded video is a sponsor break the
// game draws itself (sponsor_break.h), so it works with no network, no account and no traffic.
//
// A load request made after Initialize makes a video ready kLoadSeconds of game time later (a
// phone SDK fetches it meanwhile); a load before Initialize is dropped, as a phone SDK drops it.
// Showing the ready video starts a break in the current scene, whose texts go to the listener
// object; the shown video is used up. The listener's name is kept with room to spare, so
// naming it again allocates nothing. A load belongs to the engine it was made in: a new engine
// (a new launch) needs a new request. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/advertising.h"

namespace rb {

class Engine;

class LocalAdvertisingSdk final : public AdvertisingSdk {
public:
    static constexpr float kLoadSeconds = 2;

    void SetSdkKey(std::string_view key) override { key_.assign(key); }
    // Also makes the break's objects in the current scene (hidden), so that the first video
    // shown mid-game allocates nothing.
    void Initialize() override;
    void SetEventListener(std::string_view objectName) override { listener_.assign(objectName); }
    void LoadRewardedVideo() override;
    bool IsRewardedVideoReady() const override;
    void ShowRewardedVideo() override;

    // How long a break lasts until its reward is earned (game seconds).
    void SetBreakSeconds(float seconds) { breakSeconds_ = seconds; }

    const std::string& sdkKey() const { return key_; }
    const std::string& listener() const { return listener_; }
    bool initialized() const { return initializeCalls_ > 0; }
    int initializeCalls() const { return initializeCalls_; }
    int loadRequests() const { return loadRequests_; }
    int breaksShown() const { return breaksShown_; }

private:
    std::string key_;
    std::string listener_;
    const Engine* loadedIn_ = nullptr;  // the engine of the pending load, or none
    double readyAt_ = 0;
    float breakSeconds_ = 5;
    int initializeCalls_ = 0;
    int loadRequests_ = 0;
    int breaksShown_ = 0;
};

}  // namespace rb
