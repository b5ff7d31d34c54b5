#pragma once
// Shared by the rewarded-ad tests: a headless engine with the device, analytics, advertising SDK
// and audio replaced by fakes the test scripts, the interface's input switch (the object named
// "EventSystem"), the broker and a small no-connection window.
#include <gtest/gtest.h>

#include <memory>

#include "ads/ad_reward_controller.h"
#include "ads/no_connection_controller.h"
#include "frame/constant.h"
#include "frame/sound_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/device.h"
#include "platform/services/fake_advertising_sdk.h"
#include "platform/services/fake_analytics_sink.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/step_seconds.h"

namespace rb::ads_test {

// Installed before the engine exists, put back after it is gone.
struct AdsServices {
    AdsServices() {
        oldDevice = Services::SetDevice(&device);
        oldAnalytics = Services::SetAnalytics(&analytics);
        oldAds = Services::SetAdvertising(&ads);
        oldAudio = Audio::SetBackend(&audio);
        store.OpenInMemory();
        Prefs::Install(&store);
    }
    ~AdsServices() {
        Prefs::Install(nullptr);
        Audio::SetBackend(oldAudio);
        Services::SetAdvertising(oldAds);
        Services::SetAnalytics(oldAnalytics);
        Services::SetDevice(oldDevice);
    }
    FakeDevice device;
    FakeAnalyticsSink analytics;
    FakeAdvertisingSdk ads;
    SilentAudioBackend audio;
    PrefsStore store;
    Device* oldDevice = nullptr;
    AnalyticsSink* oldAnalytics = nullptr;
    AdvertisingSdk* oldAds = nullptr;
    AudioBackend* oldAudio = nullptr;
};

class AdsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    Scene& scene() { return engine->scene(); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kDt);
    }
    void StepSeconds(float seconds) { StepFrames(test::FramesIn(seconds, kDt)); }

    // The input switch, the broker (its first connection check runs here) and the window.
    void BuildBroker() {
        // As the game scene does: everything wired before anything wakes.
        Scene::Construction building(scene());
        eventSystem = scene().CreateObject(game::Constant::kEventSystemName);
        eventSystem->AddComponent<EventSystem>();
        RectTransform* canvas = RectTransform::Create(scene(), "Canvas");
        canvas->owner()->AddComponent<Canvas>();
        RectTransform* window = RectTransform::Create(scene(), "NoConnection", canvas->owner());
        group = window->owner()->AddComponent<CanvasGroup>();
        panel = RectTransform::Create(scene(), "Panel", window->owner())->owner();
        noConnection = window->owner()->AddComponent<game::NoConnectionController>();
        noConnection->FadeWindow = group;
        noConnection->ToAnimateWindow = panel;
        broker = scene().CreateObject(game::AdRewardController::kName)->AddComponent<game::AdRewardController>();
    }
    bool InputOn() const { return eventSystem->activeSelf(); }

    AdsServices services;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameObject* eventSystem = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    game::NoConnectionController* noConnection = nullptr;
    game::AdRewardController* broker = nullptr;
};

// An owner that follows the broker's protocol, as the reward windows and boost panels do.
class Owner : public Component {
public:
    bool Press(game::ListRewardAds purpose = game::ListRewardAds::reward_DoubleXP) {
        if (!game::AdRewardController::Single()->ShowRewardAd(purpose)) return false;
        if (waiting) game::AdRewardController::VideoCompleted.Remove(this, &Owner::Handler);
        waiting = true;
        game::AdRewardController::VideoCompleted.Add(this, &Owner::Handler);
        return true;
    }
    void Handler(bool status) {
        if (status) ++rewards;
        waiting = false;
        game::AdRewardController::VideoCompleted.Remove(this, &Owner::Handler);
    }
    bool waiting = false;
    int rewards = 0;
};

}  // namespace rb::ads_test
