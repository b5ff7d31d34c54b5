#pragma once
// FakeAdvertisingSdk: an advertising SDK a test scripts. `ready` is the ready answer; every call
// is counted; Send() delivers an event text to the listener object as the real SDKs do.
#include <string>
#include <string_view>

#include "platform/services/advertising.h"

namespace rb {

class FakeAdvertisingSdk final : public AdvertisingSdk {
public:
    bool ready = true;
    // Showing uses the video up (ready turns false), as the real ones do.
    bool showUsesVideo = true;

    std::string key, listener;
    int initializeCalls = 0, loadRequests = 0, shows = 0;

    void SetSdkKey(std::string_view k) override { key.assign(k); }
    void Initialize() override { ++initializeCalls; }
    void SetEventListener(std::string_view name) override { listener.assign(name); }
    void LoadRewardedVideo() override { ++loadRequests; }
    bool IsRewardedVideoReady() const override { return ready; }
    void ShowRewardedVideo() override {
        ++shows;
        if (showUsesVideo) ready = false;
    }

    void Send(std::string_view text) const { SendAdvertisingEvent(listener, text); }
};

}  // namespace rb
