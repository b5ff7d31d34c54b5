/*
 * Collecting this bonus raises the shared Freeze flag, drops the speed slider at once and queues
 * one timed return that undoes both. Listeners of FreezeStatus hear true at the start and false
 * when the wait ends, just as the speed begins to climb.
 */
#include "bonuses/ice_bonus.h"

#include "bonuses/bonus_stats.h"
#include "bonuses/speed_controller.h"
#include "bonuses/bonuses_controller.h"
#include "frame/haptic_controller.h"
#include "frame/safety_action.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {

void IceBonus::Awake() {
    BonusClass::Awake();
    _timeActivateBonus = kHoldSeconds;
}

void IceBonus::ActivateBonus() {
    BonusStats::Collected(BonusKind::freeze);
    BonusesController::Single()->Freeze = true;
    // Must come before the new sequence, which takes the same id. With 6 s freezes collected at 0
    // s and 4 s, the first return would otherwise end the second freeze at 6 s instead of 10 s.
    tw::Kill(TweenId(kReturnId));
    SpeedController* speed = SpeedController::Single();
    if (Slider* slider = speed->SpeedSlider.Get()) slider->SetValue(SpeedController::kFrozen);
    tw::NewSequence()
        .AppendInterval(_timeLeght)
        .AppendCallback([] {
            BonusesController* bonuses = BonusesController::Single();
            // Cleared before the event, as it is set before it above, so a listener reading Freeze
            // sees the new state.
            bonuses->Freeze = false;
            if (Slider* s = SpeedController::Single()->SpeedSlider.Get())
                tw::SliderValue(s, SpeedController::kNormal, kReturnSeconds);
            SafetyAction::SafeInvoke(bonuses->FreezeStatus(), false);
        })
        .SetId(TweenId(kReturnId))
        .SetTarget(speed);
    SoundController::Single()->PlaySound(Sounds::FreezeBonus, 0.8f);
    SafetyAction::SafeInvoke(BonusesController::Single()->FreezeStatus(), true);
    HapticController::UseHaptic(HapticList::ImpactMedium);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Ice Bonus", "Killed");
}

}  // namespace rb::game
