/*
 * Rolls, starts and ends the super laser. A won roll reserves the single slot through isSpawn,
 * which nothing here clears, so the port must release it before another roll can win. A run holds
 * isOn from activation until its timer or an earlier call ends it.
 */
#include "bonuses/bonus_super_laser.h"

#include <cmath>
#include <string>

#include "bonuses/bonus_stats.h"
#include "frame/safety_action.h"
#include "frame/statistic_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb::game {

bool BonusSuperLaser::SetPowerPercent(float power) {
    if (!std::isfinite(power) || !(power > 0)) {
        Log::Error("BonusSuperLaser: PowerPercent " + std::to_string(power) +
                   " is not a finite value above 0 (it divides the mining interval); using 1");
        _powerPercent = 1;
        return false;
    }
    _powerPercent = power;
    return true;
}

bool BonusSuperLaser::GetBonus() {
    if (isOn || isSpawn) return false;
    const int32_t r = Rand::Range(0, 100);
    // Both ends are drawn, so a chance of 10 wins on 0 to 10, 11 draws of 101.
    const bool spawn = PercenChance >= static_cast<float>(r);
    isSpawn = spawn;
    return spawn;
}

void BonusSuperLaser::ActivateSuperLaser() {
    isOn = true;
    BonusStats::SuperLaserRun();
    SafetyAction::SafeInvoke(SuperLaserStatus, true, _powerPercent);
    // One pending end: a second start cannot leave an earlier timer to cut the new run short.
    CancelInvoke(&BonusSuperLaser::DeactivateSuperLaser);
    Invoke(&BonusSuperLaser::DeactivateSuperLaser, TimeLeght);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Super Laser", "Killed");
}

void BonusSuperLaser::DeactivateSuperLaser() {
    // Drops the timer still pending after an early end, which would otherwise announce the end
    // twice.
    CancelInvoke();
    isOn = false;
    SafetyAction::SafeInvoke(SuperLaserStatus, false, 1.0f);
}

}  // namespace rb::game
