// Start-up: the sequence and its order, the first and the second launch, resumes, and objects
// hidden on Android.
#include <gtest/gtest.h>

#include <optional>

#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame/sound_controller.h"
#include "frame/start_scene_setting.h"
#include "frame/update_manager.h"
#include "frame_fixture.h"
#include "guns/guns_port.h"
#include "platform/core/game_object.h"
#include "platform/services/analytics_hosts.h"
#include "platform/services/jsonl_analytics_sink.h"
#include "platform/services/launch_options.h"
#include "platform/tween/tween_system.h"
#include "scene/frame_objects.h"
#include "support/recording_shell.h"

namespace rb::game {
namespace {

namespace fs = std::filesystem;

// The guns' port with the auto-mining switch's restore counted.
class CountingGuns : public NullGunsPort {
public:
    void Check() override { ++checks; }
    int checks = 0;
};

// Reads the balance when it wakes, as the money manager does.
class BalanceReader : public Component {
public:
    // Optional keeps a missing balance (nullopt) apart from a saved balance of zero.
    std::optional<int64_t> loaded;
    bool sawMarker = false;
    // Both reads happen at the moment of waking, so they record whether start-up had already
    // marked the store by then. Reading later from the test would miss a wrong wake order.
    void Awake() override {
        loaded = SaveManager::GetInt64(SaveKeys::TotalMoney);
        sawMarker = Prefs::GetInt(SaveKeys::StartSetting) == 1;
    }
};

class StartTest : public frame_test::FrameTest {
protected:
    // The frame objects as the game scene builds them, and something else that reads the store.
    BalanceReader* BuildScene() {
        // Components wake when this scope closes, not when they are added. That leaves time to
        // hand the shell and the guns to the start object before its sequence runs. The scope ends
        // as the function returns, so callers get a reader that has already loaded.
        Scene::Construction building(scene());
        AddFrameObjects(scene());
        auto* start = scene().FindObjectOfType<StartSceneSetting>(true);
        start->SetShell(shell);
        start->SetGuns(guns);
        return scene().CreateObject("Money")->AddComponent<BalanceReader>();
    }
    std::size_t Count(std::string_view name) {
        std::size_t n = 0;
        // Looks at root objects only, and each name match adds 1. The callers compare with 1 to
        // catch a service object that was created twice.
        for (GameObject* g : scene().roots()) n += g->Name() == name;
        return n;
    }

    test::RecordingShell shell;
    CountingGuns guns;
};

TEST_F(StartTest, FirstLaunchMarksTheStoreAndTurnsSoundAndVibrationOn) {
    BuildScene();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::StartSetting), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SaveOk), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SoundOn), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::HapticOn), 1);
    // The sound manager woke after the switches were set, so the first launch has sound.
    EXPECT_EQ(SoundController::Single()->soundOn, 1);
    // Walks the whole key list, so a key added to kAll later is also required to stay unwritten on
    // a first launch unless it is named in the exception below.
    for (std::string_view key : SaveKeys::kAll) {
        if (key == SaveKeys::StartSetting || key == SaveKeys::SaveOk || key == SaveKeys::SoundOn || key == SaveKeys::HapticOn)
            continue;
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
}

TEST_F(StartTest, ForeignStoreIsWipedBeforeAnythingLoadsTheBalance) {
    Prefs::SetString(SaveKeys::TotalMoney, "987654321");
    Prefs::SetInt(SaveKeys::UpgrSpeed, 4);
    // What makes this store foreign is that StartSetting is absent; SaveOk alone does not protect
    // it. With SaveOk present and SoundOn at 0, only a real wipe can bring SoundOn back to 1.
    Prefs::SetInt(SaveKeys::SaveOk, 1);
    Prefs::SetInt(SaveKeys::SoundOn, 0);
    BalanceReader* money = BuildScene();
    EXPECT_TRUE(money->sawMarker);
    // If the reader had woken before the wipe, it would hold 987654321 here.
    EXPECT_EQ(money->loaded, std::nullopt);
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::UpgrSpeed));
    // The wipe took SaveOk too, so the switches got their first-run values again.
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SoundOn), 1);
}

TEST_F(StartTest, SecondLaunchKeepsTheStoreAndThePlayersSwitches) {
    BuildScene();
    Prefs::SetInt(SaveKeys::SoundOn, 0);
    Prefs::SetInt(SaveKeys::HapticOn, 0);
    SaveManager::SetInt64(SaveKeys::TotalMoney, 4200);
    // The first build left StartSetting at 1 and the store outlives the relaunch, so the second
    // build recognises it and keeps the values written above.
    Relaunch();
    BalanceReader* money = BuildScene();
    EXPECT_EQ(money->loaded, 4200);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SaveOk), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SoundOn), 0);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::HapticOn), 0);
    EXPECT_EQ(SoundController::Single()->soundOn, 0);
}

TEST_F(StartTest, SequenceBringsUpTheServicesOnce) {
    BuildScene();
    Device& device = services.device;
    EXPECT_EQ(engine->targetFrameRate(), 60);
    ASSERT_NE(engine->GetSystem<TweenSystem>(), nullptr);
    EXPECT_TRUE(engine->GetSystem<TweenSystem>()->defaultRealTime());
    EXPECT_GE(engine->GetSystem<TweenSystem>()->capacity(), 200 + 125);
    EXPECT_EQ(device.vSyncCount(), 0);
    EXPECT_EQ(device.backgroundLoadingPriority(), LoadingPriority::BelowNormal);
    EXPECT_EQ(shell.notificationLookups, 1);
    EXPECT_TRUE(UpdateManager::_onScene);
    EXPECT_EQ(Count(UpdateManager::kName), 1u);

    EXPECT_EQ(Count(AnalyticsHost::kObjectName), 1u);
    EXPECT_EQ(Count(SecondaryAnalyticsHost::kObjectName), 1u);
    EXPECT_TRUE(AnalyticsHost::onScene);
    EXPECT_TRUE(SecondaryAnalyticsHost::onScene);
    EXPECT_TRUE(SecondaryAnalyticsHost::initialized);
    // The test's own sink stays: the host installs the event log only when there is none.
    EXPECT_EQ(&Services::analytics(), &services.analytics);

    EXPECT_EQ(services.social.initCalls(), 1);
    EXPECT_EQ(services.social.activations(), 1);

    EXPECT_EQ(services.ads.sdkKey(), kDesktopAdvertisingSdkKey);
    EXPECT_TRUE(IsWellFormedAdvertisingSdkKey(services.ads.sdkKey()));
    EXPECT_EQ(services.ads.initializeCalls(), 1);
    EXPECT_EQ(services.ads.loadRequests(), 1);
}

TEST_F(StartTest, AutoMiningSwitchIsRestoredAQuarterSecondIn) {
    BuildScene();
    // At 60 frames a second the quarter second falls on frame 15. Checking at 14 and 16 frames
    // keeps clear of that boundary, where float rounding could decide the result.
    StepFrames(14);  // 0.233 s
    EXPECT_EQ(guns.checks, 0);
    StepFrames(2);   // 0.267 s
    EXPECT_EQ(guns.checks, 1);
    // Two more seconds, to show that the restore runs once and does not repeat.
    StepFrames(120);
    EXPECT_EQ(guns.checks, 1);
}

TEST_F(StartTest, EachResumeReportsAnActivationAndPausingNothing) {
    BuildScene();
    ASSERT_EQ(services.social.activations(), 1);
    // Start-up accounts for the first activation. In the first pass the count stays 1 while paused
    // and becomes 2 on resume; after three passes it is 4.
    for (int i = 0; i < 3; ++i) {
        engine->SetApplicationPaused(true);
        EXPECT_EQ(services.social.activations(), 1 + i);
        engine->SetApplicationPaused(false);
        EXPECT_EQ(services.social.activations(), 2 + i);
    }
    // Once initialised, a resume activates without initialising again.
    EXPECT_EQ(services.social.initCalls(), 1);
}

TEST_F(StartTest, ActivationWaitsForASlowSocialInitialisation) {
    // Has to be set before the scene is built, because start-up asks for the initialisation while
    // the scene wakes.
    services.social.deferInit = true;
    BuildScene();
    EXPECT_EQ(services.social.activations(), 0);
    // A resume before the first initialisation finished asks again, like start-up did.
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(services.social.initCalls(), 2);
    services.social.CompleteInit();
    // Two requests were made, yet completing them gives one activation, not one per request.
    EXPECT_EQ(services.social.activations(), 1);
}

TEST_F(StartTest, MalformedAdvertisingKeyIsReported) {
    // Opened before the scene is built, because the message is logged as the inner scope closes
    // and the start object wakes.
    frame_test::LogCapture log;
    {
        Scene::Construction building(scene());
        auto* start = scene().CreateObject("StartSceneSetting")->AddComponent<StartSceneSetting>();
        // Set after AddComponent but before the scope closes, so the start sequence already sees
        // this key.
        start->AdvertisingSdkKey = "too short";
    }
    // ASSERT rather than EXPECT, since the next check reads lines[0] and must not run on an empty
    // list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("advertising SDK key"), std::string::npos);
    // The malformed key is reported but still handed to the ads service unchanged.
    EXPECT_EQ(services.ads.sdkKey(), "too short");
}

TEST_F(StartTest, EventLogIsOpenedInTheDataFolderWhenNoSinkIsInstalled) {
    // Declared before the launch options scope, so it is destroyed after it: the options stop
    // naming the folder before the folder object goes.
    frame_test::TempDir dir;
    LaunchOptions options;
    options.dataDir = dir.path();
    LaunchOptions::Scope scope(options);
    // Takes away the sink the fixture installed. With it in place the host would keep that one and
    // open no log of its own.
    Services::SetAnalytics(nullptr);
    BuildScene();
    auto* host = scene().Find(AnalyticsHost::kObjectName)->GetComponent<AnalyticsHost>();
    ASSERT_NE(host->ownSink(), nullptr);
    EXPECT_EQ(&Services::analytics(), static_cast<AnalyticsSink*>(host->ownSink()));
    EXPECT_TRUE(fs::exists(dir.path() / "events.jsonl"));
    // The host takes its log down with it, so nothing points at a closed sink.
    Relaunch();
    EXPECT_FALSE(Services::HasAnalytics());
    // Puts the fixture's sink back, undoing the SetAnalytics(nullptr) above.
    Services::SetAnalytics(&services.analytics);
}

TEST_F(StartTest, HiddenOnAndroidHidesOnlyOnAndroid) {
    for (DevicePlatform platform : {DevicePlatform::Android, DevicePlatform::Desktop, DevicePlatform::IPhone}) {
        SCOPED_TRACE(static_cast<int>(platform));
        // Each platform gets a fresh scene, so the objects of the previous pass cannot affect this
        // one. The platform is set after the relaunch and before the components wake, which is
        // when it has to be in place.
        Relaunch();
        services.device.platformValue = platform;
        GameObject* go = nullptr;
        GameObject* ios = nullptr;
        {
            Scene::Construction building(scene());
            go = scene().CreateObject("Banner");
            go->AddComponent<HiddenOnAndroid>();
            ios = scene().CreateObject("Other");
            ios->AddComponent<HiddenOniOS>();
        }
        StepFrames(1);
        EXPECT_EQ(go->activeSelf(), platform != DevicePlatform::Android);
        // Expected on all three platforms, the iPhone included: despite its name, HiddenOniOS
        // leaves its object active.
        EXPECT_TRUE(ios->activeSelf());
    }
}

}  // namespace
}  // namespace rb::game
