/*
 * Forwards each port call to the singleton that owns the answer, picked by meteor size for rolls
 * and payouts. Nothing is cached, so callers see the owners' current state.
 */
#include "bonuses/bonuses_controller.h"

#include "bonuses/bonus_crystal_controller.h"
#include "bonuses/bonus_level_up_controller.h"
#include "bonuses/bonus_super_laser.h"
#include "bonuses/speed_controller.h"
#include "meteors/type_meteorit.h"

namespace rb::game {

float BonusesController::SpeedSlider() { return SpeedController::Single()->Value(); }

bool BonusesController::GetBonus(TypeMeteorit meteor) {
    switch (meteor) {
        case TypeMeteorit::minis: return BonusCrystalController::Single()->GetBonus();
        case TypeMeteorit::midle: return BonusLevelUpController::Single()->GetBonus();
        case TypeMeteorit::big: return BonusSuperLaser::Single()->GetBonus();
    }
    // Reached only by a value outside the three sizes; such a meteor carries no bonus.
    return false;
}

void BonusesController::AddBonus(TypeMeteorit meteor, GameObject* node, int64_t count) {
    switch (meteor) {
        case TypeMeteorit::minis: BonusCrystalController::Single()->AddBonus(node, count); break;
        case TypeMeteorit::midle: BonusLevelUpController::Single()->AddBonus(node); break;
        // Needs neither node nor count, since the run has no place or worth.
        case TypeMeteorit::big: BonusSuperLaser::Single()->ActivateSuperLaser(); break;
    }
}

bool BonusesController::isSuperLaserOn() { return BonusSuperLaser::Single()->isOn; }

// Frees only the reservation; a running super laser still blocks new rolls through isOn.
void BonusesController::SuperLaserMeteorGone() { BonusSuperLaser::Single()->isSpawn = false; }

float BonusesController::PowerPercent() { return BonusSuperLaser::Single()->PowerPercent(); }

// Returned by reference so that listeners join the very event the super laser raises.
Event<bool, float>& BonusesController::SuperLaserStatus() { return BonusSuperLaser::Single()->SuperLaserStatus; }

void BonusesController::DeactivateSuperLaser() { BonusSuperLaser::Single()->DeactivateSuperLaser(); }

}  // namespace rb::game
