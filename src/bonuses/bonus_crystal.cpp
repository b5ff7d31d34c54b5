/*
 * Pays out a collected crystal and may point the automatic main gun at a new one. The base class
 * runs flight, beam hold and exit; ActivateBonus is its hook between the finished hold and the
 * exit.
 */
#include "bonuses/bonus_crystal.h"

#include "bonuses/bonus_stats.h"
#include "economy/mining_controller.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/haptic_controller.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/touch_controller.h"

namespace rb::game {

void BonusCrystal::Awake() {
    BonusClass::Awake();
    // The base passes this to Invoke when the beam touches, so it replaces the 0.45 s default with
    // 0.65 s before any contact.
    _timeActivateBonus = kHoldSeconds;
}

void BonusCrystal::OnEnable() {
    BonusClass::OnEnable();
    if (_ads->StatusBonusAutoMining() && !TouchController::isTouch) {
        shared::BonusClass::isActive = true;
        MainAutoLaserController::Single()->SetTargetBonus(this);
    }
}

void BonusCrystal::ActivateBonus() {
    BonusStats::Collected(BonusKind::crystal);
    if (MiningController* money = MiningController::Single()) {
        // Read only at payout, because the crystal controller writes CountPlus after the copy has
        // been spawned.
        money->SetMoney(CountPlus, MoneySource::Crystal);
        money->AddScore(CountPlus, gameObject().position(), Color::White(), 1.2f, true, false);
    }
    SoundController::Single()->PlaySound(Sounds::GetPrise, 0.4f);
    HapticController::UseHaptic(HapticList::ImpactMedium);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Crystal", "Reward");
}

}  // namespace rb::game
