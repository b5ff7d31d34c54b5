#include "guns/auto_laser_toggle.h"

#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "guns/auto_laser_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "frame/ui_localization.h"

namespace rb::game {

bool AutoLaserToggle::IsOn() const {
    const Toggle* toggle = ToggleLaser.Get();
    return toggle && toggle->isOn();
}

void AutoLaserToggle::Check() {
    // Silently: the toggle's value change would run SetActive once more, and each run raises
    // AutoMiningAction, which gives the main gun's auto aiming one more frame subscription that
    // no later flip takes back.
    if (Toggle* toggle = ToggleLaser.Get()) toggle->SetIsOnWithoutNotify(Prefs::GetInt(SaveKeys::ToggleAutoLaser) == 1);
    SetActive();
    isStart = true;
}

void AutoLaserToggle::ChangeStatus() {
    SetActive();
    if (!isStart) return;
    const bool on = IsOn();
    SoundController::Single()->PlaySound(Sounds::Button, 1.0f);
    Prefs::SetInt(SaveKeys::ToggleAutoLaser, on ? 1 : 0);
    StatisticController::SendEvent(ListCategoryStat::OtherBonus, "Auto Mining (Toggle)", on ? "ON" : "OFF");
}

void AutoLaserToggle::SetActive() {
    const bool on = IsOn();
    _shell->ChangePosition(false);
    MainAutoLaserController::Single()->isMoveToTarget = false;
    _ads->SetStatusBonusAutoMining(on);
    if (Image* image = ToggleImage.Get()) image->SetSprite(ToggleTexture[on ? 1 : 0]);
    _ads->AutoMiningActionOn();
    if (Text* label = TextOnOff.Get()) {
        // A localized label shows the key's text; a bare one the English words.
        if (auto* binder = label->gameObject().GetComponent<UILocalization>()) binder->SetKey(on ? kOnKey : kOffKey);
        else label->SetText(on ? "ON" : "OFF");
    }
}

void AutoLaserToggle::OnEnable() {
    if (!_ads->StatusBonusAutoMining()) return;
    if (Toggle* toggle = ToggleLaser.Get()) toggle->SetIsOn(true);
}

void AutoLaserToggle::UpdateTarget() {
    AutoLaserController::UpdateTarget();
    MainAutoLaserController::UpdateTarget();
}

}  // namespace rb::game
