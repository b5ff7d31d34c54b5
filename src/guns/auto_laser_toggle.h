#pragma once
// AutoLaserToggle: the auto-mining switch in the bottom panel, remembered across launches under
// "ToggleAutoLaser". Both it and the auto-mining boost set StatusBonusAutoMining and raise
// AutoMiningAction, which the main gun hears; the switch does so through the adverts' port.
//
// Start-up calls Check() 0.25 s in: it applies the saved position and only from then on do the
// player's flips (ChangeStatus, bound to the toggle's value change) play the button sound, save the
// position and send the "Auto Mining (Toggle)" analytics event.
//
// The switch also answers the guns' port for the automatic guns it governs: UpdateTarget passes
// the meteors' news on to the side guns and the main gun's auto aiming.
#include <array>

#include "ads/ads_port.h"
#include "frame/mono_singleton.h"
#include "guns/guns_port.h"
#include "platform/core/object.h"
#include "platform/render/sprites.h"
#include "shell/shell_port.h"

namespace rb {
class Toggle;
class Image;
class Text;
}  // namespace rb

namespace rb::game {

class AutoLaserToggle : public MonoSingleton<AutoLaserToggle>, public GunsPort {
public:
    static constexpr const char* kName = "AutoLaserToggle";
    // Keys of the label's two texts in the language files.
    static constexpr const char* kOnKey = "switch_on";
    static constexpr const char* kOffKey = "switch_off";

    // --- scene values ---
    Ref<Toggle> ToggleLaser;
    Ref<Image> ToggleImage;
    std::array<SpriteId, 2> ToggleTexture{};  // 0: off, 1: on
    Ref<Text> TextOnOff;                      // "ON" / "OFF"

    // True once the saved position has been applied at start.
    bool isStart = false;

    // Applies the saved position (start-up, once).
    void Check() override;
    // AutoLaserController::UpdateTarget, then MainAutoLaserController::UpdateTarget.
    void UpdateTarget() override;
    // The player's flip (the toggle's value change).
    void ChangeStatus();
    // Makes the game follow the switch: the flag, the picture, the label, the event.
    void SetActive();

    // The scroll panel a flip turns to the boosts (a NullShellPort until the scene hands over the
    // real shell).
    void SetShell(ShellPort& shell) { _shell = &shell; }
    // The adverts that keep the auto-mining state (a NullAdsPort until the scene hands over the
    // real ones).
    void SetAds(AdsPort& ads) { _ads = &ads; }

    void OnEnable() override;

private:
    bool IsOn() const;

    ShellPort* _shell = &NullShellPort::Instance();
    AdsPort* _ads = &NullAdsPort::Instance();
};

}  // namespace rb::game
