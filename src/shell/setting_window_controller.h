#pragma once
// SettingWindowController: the settings pop-up, a scene singleton on the window's own object.
// Two switches, sound effects and vibration, saved as "SoundOn" / "HapticOn" (0 or 1) and
// applied at once to the sound manager and the haptic gate, and a button that opens the
// privacy-policy page in the browser. Where the platform has them (the browser): "Export save"
// and "Import save" (SaveFiles), and a button that asks to allow reminders.
//
//   hidden --OpenWindow--> opening (0.2 s fade, interface input off) --> open
//   open --CloseWindow--> closing (0.2 s fade, input off) --> hidden
//
// The window object is active when the scene loads: its OnEnable sets the haptic gate from the
// saved "HapticOn" (vibration stays off until then), and its Start hides it. Each later OnEnable
// refreshes both switches' pictures. While it is open no new aim starts (TouchController's
// StatusRaycaster). Coming back from the background closes an open window without a click.
//
// Opening or closing first stops the other's animation, so a window reopened while it fades out
// is never hidden by the old fade's end.
#include <array>
#include <cstdint>
#include <string>

#include "frame/mono_singleton.h"
#include "platform/core/object.h"
#include "platform/render/sprites.h"

namespace rb {
class CanvasGroup;
class Image;
}  // namespace rb

namespace rb::game {

class SettingWindowController : public MonoSingleton<SettingWindowController> {
public:
    static constexpr const char* kName = "SettingWindowController";
    static constexpr float kButtonVolume = 0.7f;
    static constexpr float kPrivacyVolume = 0.4f;

    // --- scene values ---
    Ref<CanvasGroup> FadeWindow;          // the window's fade group (on the window's object)
    Ref<GameObject> AnimateWindow;        // the panel that is scaled
    Ref<Image> SoundCheck, HapticCheck;   // the two switches' pictures
    std::array<SpriteId, 2> CheckSoundTexture{}, CheckHapticTexture{};  // 0: off, 1: on
    // The page the privacy button opens (the build's setting by default).
    std::string PrivacyPolicyAddress;
    // The reminders' permission button, where the platform asks for one (else empty): shown
    // while the player has not answered.
    Ref<GameObject> RemindersButton;

    bool _isOpen = false;

    // The settings button.
    void OpenWindow();
    // The close button (with sound); the return from the background (without).
    void CloseWindow(bool withSound);
    // The switches call them with true (flip); enabling the window with false (refresh only).
    void ChangeSoundSetting(bool change);
    void ChangeHapticSetting(bool change);
    // The privacy-policy button.
    void OpenPP();
    // The save file buttons and the reminders' permission button (platforms that have them).
    void ExportSave();
    void ImportSave();
    void AllowReminders();

    // --- what the player did, for the headless summary ---
    int64_t timesOpened() const { return opened_; }
    int64_t switchFlips() const { return flips_; }
    // Times the privacy page was asked for and the opener could not be started.
    int64_t privacyFailures() const { return privacyFailures_; }

    SettingWindowController();
    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void HideWindow();
    void RefreshReminders();
    void StopAnimations();
    int64_t opened_ = 0, flips_ = 0, privacyFailures_ = 0;
};

// ButtonFeetback: the settings button on the main screen.
class ButtonFeetback : public Component {
public:
    void OpenSettings();
};

}  // namespace rb::game
