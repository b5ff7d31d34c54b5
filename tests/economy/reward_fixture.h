#pragma once
// Shared by the reward window tests: the whole game scene on the fake services, with the device
// clock at a fixed instant the test moves, the field kept empty and the meteor spawner stopped,
// and helpers to read what the player sees.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "economy/extensions.h"
#include "economy/mining_controller.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame/statistic_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/services/fake_advertising_sdk.h"
#include "platform/services/launch_options.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "pool/vesk_pool.h"
#include "scene/game_scene.h"
#include "support/step_seconds.h"

namespace rb::game::reward_test {

using namespace std::chrono_literals;

// "$ " and the amount as the windows show it, written with '_' for each hair space.
inline std::string Shown(std::string_view s) {
    std::string out = "$ ";
    for (char c : s) {
        if (c == '_') out.append(Extensions::kHairSpace);
        else out.push_back(c);
    }
    return out;
}

inline BinaryDate::TimePoint Instant(std::chrono::sys_days day, std::chrono::seconds time = {}) {
    return std::chrono::time_point_cast<BinaryDate::Ticks>(day + time);
}

class RewardSceneTest : public frame_test::FrameTest {
protected:
    // A scripted advertising SDK instead of the desktop's sponsor break: a video is ready, and
    // the test sends the texts that end it.
    RewardSceneTest() : oldAds_(Services::SetAdvertising(&ads)) {}
    ~RewardSceneTest() override {
        engine.reset();
        Services::SetAdvertising(oldAds_);
    }
    // A video watched to the end (the reward arrives 0.2 s after the close) or closed early.
    void WatchVideo() {
        ads.Send("REWARDAPPROVEDINFO");
        ads.Send("HIDDENREWARDED");
        StepSeconds(0.3);
    }
    void SkipVideo() {
        ads.Send("USERCLOSEDEARLY");
        ads.Send("HIDDENREWARDED");
        StepSeconds(0.3);
    }

    static constexpr auto kChristmas = std::chrono::year{2026} / std::chrono::December / 25;

    // The store as an earlier launch left it (so start-up does not wipe it); `before` may add
    // saved keys, such as an away stamp, before the scene is built.
    template <class Before>
    void Build(Before&& before) {
        services.device.now = Instant(std::chrono::sys_days{kChristmas}, 10h);
        Prefs::SetInt(SaveKeys::StartSetting, 1);
        before();
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(1);
        SpawnMeteorPoint::Single()->StartSpawn(false);
        VeskPoolObject::VeskPool::DespawnAll();
        StepFrames(1);
    }
    void Build() {
        Build([] {});
    }
    void StepSeconds(double seconds) { StepFrames(test::FramesIn(seconds, kDt)); }
    // The game goes to the background for `away` and comes back, as on a phone.
    void Away(BinaryDate::Ticks away) {
        engine->SetApplicationPaused(true);
        services.device.now += away;
        engine->SetApplicationPaused(false);
    }
    int64_t Balance() { return MiningController::Single()->GetMoney(false); }

    FakeAdvertisingSdk ads;

private:
    AdvertisingSdk* oldAds_ = nullptr;

protected:
    // Analytics events so far whose one parameter is name -> value.
    int Events(std::string_view name, std::string_view value) {
        int n = 0;
        for (const auto& e : services.analytics.events)
            for (const auto& [k, v] : e.params) n += k == name && v == value;
        return n;
    }
};

}  // namespace rb::game::reward_test
