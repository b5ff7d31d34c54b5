/*
 * Runs the game's start-up when the object wakes: saved state first, then frame pacing, the
 * outside SDKs and the first-run settings. Awake does all of it in one pass except StartGame,
 * which it schedules for later. ReportActivation serves both Awake and each return from the
 * background.
 */
#include "frame/start_scene_setting.h"

#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame/update_manager.h"
#include "platform/core/log.h"
#include "platform/services/analytics_hosts.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/services/social.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween_system.h"

namespace rb::game {

void StartSceneSetting::Awake() {
    // Must stay ahead of the SaveOk test below: a wipe deletes that key too, so the first-run
    // values are then written again.
    SaveManager::SetStartSetting();

    TweenSystem& tweens = TweenSystem::Get();  // brought up with its default settings
    tweens.SetDefaultRealTime(true);
    tweens.SetCapacity(kTweenCapacity, kSequenceCapacity);

    Device& device = Services::device();
    device.SetVSyncCount(0);
    Engine::Current().SetTargetFrameRate(kTargetFrameRate);
    device.SetVSyncCount(0);

    _shell->PushNotificationSingle();

    Scene& scene = CurrentScene();
    if (!SecondaryAnalyticsHost::onScene) {
        scene.Instantiate(SecondaryAnalyticsHost::HostTemplate());
        SecondaryAnalyticsHost::onScene = true;
    }
    SecondaryAnalyticsHost::Initialize();

    ReportActivation();

    if (!AnalyticsHost::onScene) scene.Instantiate(AnalyticsHost::HostTemplate());

    device.SetBackgroundLoadingPriority(LoadingPriority::BelowNormal);

    UpdateManager::CheckOnScreen();

    if (!IsWellFormedAdvertisingSdkKey(AdvertisingSdkKey))
        Log::Warning("the advertising SDK key is not 86 letters, digits, '-' or '_'; rewarded videos may not load");
    AdvertisingSdk& ads = Services::advertising();
    // The key goes in before Initialize, and loading comes last. A malformed key only logs a
    // warning; the calls still run.
    ads.SetSdkKey(AdvertisingSdkKey);
    ads.Initialize();
    ads.LoadRewardedVideo();

    // Once SaveOk is 1, later launches skip this block and keep the player's own sound and
    // vibration choices.
    if (Prefs::GetInt(SaveKeys::SaveOk) == 0) {
        Prefs::SetInt(SaveKeys::SoundOn, 1);
        Prefs::SetInt(SaveKeys::HapticOn, 1);
        Prefs::SetInt(SaveKeys::SaveOk, 1);
    }

    Invoke(&StartSceneSetting::StartGame, kStartGameDelay);
}

void StartSceneSetting::StartGame() { _guns->Check(); }

void StartSceneSetting::OnApplicationPause(bool paused) {
    if (!paused) ReportActivation();
}

void StartSceneSetting::ReportActivation() {
    SocialSdk& social = Services::social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // Activation waits for the callback, which captures nothing and so does not depend on this
    // object.
    social.Init([] { Services::social().ActivateApp(); });
}

void HiddenOnAndroid::Awake() {
    if (Services::device().platform() == DevicePlatform::Android) gameObject().SetActive(false);
}

}  // namespace rb::game
