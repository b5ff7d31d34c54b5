#pragma once
// StartSceneSetting: the start-up object. Its start sequence runs once, when it wakes, and must
// run before any other object reads the saved state: the scene builder creates it first, so a
// store from another build is wiped before anything (the money balance above all) is loaded.
//
// Start sequence, in order:
//   1. SaveManager::SetStartSetting (the wipe of a foreign store)
//   2. tween package defaults: real time, room for 200 tweens and 125 sequences
//   3. frame pacing: no vertical sync, 60 frames per second
//   4. the notification scheduler exists
//   5. the second analytics SDK's host exists; the SDK is initialised
//   6. the social SDK reports an activation (initialised first if need be)
//   7. the first analytics SDK's host exists (the one that receives the game's events)
//   8. background loading priority below normal
//   9. UpdateManager::CheckOnScreen
//  10. advertising SDK: key, initialise, load the first rewarded video
//  11. first run ("SaveOk" is 0): "SoundOn", "HapticOn" and "SaveOk" set to 1
//  12. StartGame in 0.25 s: the auto-mining switch is restored
// Each return from the background reports an activation to the social SDK again.
#include <string>

#include "frame/mono_singleton.h"
#include "guns/guns_port.h"
#include "platform/services/advertising.h"
#include "shell/shell_port.h"

namespace rb::game {

class StartSceneSetting : public MonoSingleton<StartSceneSetting> {
public:
    static constexpr const char* kName = "StartSceneSetting";
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kTweenCapacity = 200;
    static constexpr int kSequenceCapacity = 125;
    static constexpr float kStartGameDelay = 0.25f;

    // Setting: the advertising SDK key (86 letters, digits, '-' or '_').
    std::string AdvertisingSdkKey{kDesktopAdvertisingSdkKey};

    // The guns whose auto-mining switch StartGame restores (a NullGunsPort until the scene
    // hands over the real one).
    void SetGuns(GunsPort& guns) { _guns = &guns; }

    void Awake() override;
    void StartGame();
    void OnApplicationPause(bool paused) override;

    // The shell whose reminder scheduler start-up brings up (a NullShellPort until the scene
    // hands over the real one).
    void SetShell(ShellPort& shell) { _shell = &shell; }

private:
    static void ReportActivation();

    ShellPort* _shell = &NullShellPort::Instance();
    GunsPort* _guns = &NullGunsPort::Instance();
};

// Hides its object on Android from the first frame on. The desktop build is not Android, so
// there it does nothing.
class HiddenOnAndroid : public Component {
public:
    void Awake() override;
};

// Its counterpart for the other phone platform, which does nothing in this build.
class HiddenOniOS : public Component {};

}  // namespace rb::game
