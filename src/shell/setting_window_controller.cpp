/*
 * Drives the settings window: its opening and closing animations, the sound and haptic switches,
 * and the privacy, save and reminder buttons. Switch states live in Prefs; enabling the component
 * applies them to the controllers and pictures, and a tap flips them. Opening and closing both
 * stop running animations, turn interface input off, and start a fade whose completion turns input
 * back on. The gun touch raycaster is switched the opposite way to the window.
 */
#include "shell/setting_window_controller.h"

#include "frame/constant.h"
#include "frame/haptic_controller.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "guns/touch_controller.h"
#include "platform/core/game_object.h"
#include "platform/services/device.h"
#include "platform/services/notifications.h"
#include "platform/services/save_files.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
#include "shell/privacy_policy.h"

namespace rb::game {
namespace {

// Each call with false needs a later call with true on every path, or the interface stays deaf to
// taps.
void SetInterfaceInput(bool on) {
    if (GameObject* events = Constant::EventSystem()) events->SetActive(on);
}

// Only exactly 1 picks the second picture; other values show the first.
void ShowPicture(const Ref<Image>& image, const std::array<SpriteId, 2>& pictures, int32_t on) {
    if (Image* i = image.Get()) i->SetSprite(pictures[on == 1 ? 1 : 0]);
}

}  // namespace

SettingWindowController::SettingWindowController() : PrivacyPolicyAddress(DefaultPrivacyPolicyAddress()) {}

// Passing false applies the saved values without flipping them or playing the button sound.
void SettingWindowController::OnEnable() {
    ChangeSoundSetting(false);
    ChangeHapticSetting(false);
    RefreshReminders();
}

void SettingWindowController::RefreshReminders() {
    if (GameObject* ask = RemindersButton.Get()) ask->SetActive(Services::notifications().PermissionAskable());
}

// The window starts hidden and untouchable; the end of the opening fade makes the group
// interactive again.
void SettingWindowController::Start() {
    if (CanvasGroup* group = FadeWindow.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    HideWindow();
}

void SettingWindowController::HideWindow() {
    if (CanvasGroup* group = FadeWindow.Get()) group->gameObject().SetActive(false);
}

// Must run before a new animation starts: a closing fade left running would deactivate a window
// that has just been reopened.
void SettingWindowController::StopAnimations() {
    tw::Kill(FadeWindow.Get());
    tw::Kill(AnimateWindow.Get());
}

void SettingWindowController::ChangeSoundSetting(bool change) {
    SoundController* sound = SoundController::Single();
    const int32_t a = Prefs::GetInt(SaveKeys::SoundOn);
    if (change) {
        ++flips_;
        const int32_t now = a == 0 ? 1 : 0;
        Prefs::SetInt(SaveKeys::SoundOn, now);
        // Comes before PlaySound so that the click already follows the new setting.
        sound->RefreshSetting();
        // Heard only when the sound was just turned on.
        sound->PlaySound(Sounds::Button, kButtonVolume);
        SoundController::isEnable = true;
        ShowPicture(SoundCheck, CheckSoundTexture, now);
        return;
    }
    sound->RefreshSetting();
    ShowPicture(SoundCheck, CheckSoundTexture, a);
}

// A flip turns 0 into 1 and any other value into 0. Haptics run only at exactly 1, matching the
// picture shown.
void SettingWindowController::ChangeHapticSetting(bool change) {
    int32_t a = Prefs::GetInt(SaveKeys::HapticOn);
    if (change) {
        ++flips_;
        const int32_t now = a == 0 ? 1 : 0;
        Prefs::SetInt(SaveKeys::HapticOn, now);
        SoundController::Single()->PlaySound(Sounds::Button, kButtonVolume);
        a = now;
    }
    ShowPicture(HapticCheck, CheckHapticTexture, a);
    HapticController::Enable = a == 1;
}

void SettingWindowController::OpenWindow() {
    SoundController::Single()->PlaySound(Sounds::Button, kButtonVolume);
    _isOpen = true;
    ++opened_;
    StopAnimations();
    CanvasGroup* group = FadeWindow.Get();
    if (group) {
        group->gameObject().SetActive(true);
        group->gameObject().SetLocalPosition({0, 0, -70});
    }
    SetInterfaceInput(false);

    if (GameObject* panel = AnimateWindow.Get()) {
        panel->SetLocalScale({0.85f, 0.85f, 1});
        // The panel grows from 0.85 to 1.07 in 0.25 s and settles at 1 by 0.4 s, though input
        // returns when the fade ends at 0.2 s. SetTarget ties the sequence to the panel, so
        // StopAnimations can find it.
        tw::NewSequence().Append(tw::Scale(panel, 1.07f, 0.25f)).Append(tw::Scale(panel, 1.0f, 0.15f)).SetTarget(panel);
    }
    if (group) {
        // The callback holds a Ref and checks it, since the group may be gone when the fade ends;
        // input is restored either way.
        tw::Fade(group, 1, 0.2f).OnComplete([g = Ref<CanvasGroup>(group)] {
            if (CanvasGroup* fade = g.Get()) {
                fade->SetInteractable(true);
                fade->SetBlocksRaycasts(true);
            }
            SetInterfaceInput(true);
        });
    } else {
        // Without a group there is no fade to restore input, so it is done at once.
        SetInterfaceInput(true);
    }
    TouchController::Single()->StatusRaycaster(false);
}

void SettingWindowController::CloseWindow(bool withSound) {
    _isOpen = false;
    StopAnimations();
    SetInterfaceInput(false);
    // This shrink outlasts the 0.2 s fade that hides the window. OpenWindow sets the starting
    // scale itself, so it does not depend on where the shrink stopped.
    if (GameObject* panel = AnimateWindow.Get()) tw::Scale(panel, 0.85f, 0.25f);
    if (CanvasGroup* group = FadeWindow.Get()) {
        tw::Fade(group, 0, 0.2f).OnComplete([g = Ref<CanvasGroup>(group)] {
            if (CanvasGroup* fade = g.Get()) {
                fade->SetInteractable(false);
                fade->SetBlocksRaycasts(false);
            }
            SetInterfaceInput(true);
            if (CanvasGroup* fade = g.Get()) fade->gameObject().SetActive(false);
        });
    } else {
        SetInterfaceInput(true);
    }
    TouchController::Single()->StatusRaycaster(true);
    if (withSound) SoundController::Single()->PlaySound(Sounds::Button, kButtonVolume);
}

// Acts on the return to the foreground, not on leaving, and closes silently because no button was
// pressed.
void SettingWindowController::OnApplicationPause(bool paused) {
    if (!paused && _isOpen) CloseWindow(false);
}

void SettingWindowController::OpenPP() {
    Device& device = Services::device();
    // On an iPhone the condition stops before OpenUrl, so no page is opened and no failure is
    // counted.
    if (device.platform() != DevicePlatform::IPhone && !device.OpenUrl(PrivacyPolicyAddress)) ++privacyFailures_;
    SoundController::Single()->PlaySound(Sounds::Button, kPrivacyVolume);
}

void SettingWindowController::ExportSave() {
    SoundController::Single()->PlaySound(Sounds::Button, kButtonVolume);
    SaveFiles::Current().Export();
}

void SettingWindowController::ImportSave() {
    SoundController::Single()->PlaySound(Sounds::Button, kButtonVolume);
    SaveFiles::Current().Import();
}

void SettingWindowController::AllowReminders() {
    SoundController::Single()->PlaySound(Sounds::Button, kButtonVolume);
    Services::notifications().AskPermission();
    // The answer comes later; the button goes once it is given (checked each time the window opens).
    RefreshReminders();
}

void ButtonFeetback::OpenSettings() { SettingWindowController::Single()->OpenWindow(); }

}  // namespace rb::game
