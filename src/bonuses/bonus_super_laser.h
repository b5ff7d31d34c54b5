#pragma once
// BonusSuperLaser: the big meteors' bonus. A new big meteor rolls it (PercenChance in percent
// points, no pity timer) only while the super laser is off and no other super-laser meteor is
// out (isSpawn, cleared by that meteor when it is switched off). Destroying the
// meteor switches the super laser on for TimeLeght seconds: SuperLaserStatus(true, PowerPercent)
// tells the mining links (which divide their interval by the power) and the beams. It goes off
// by its own timer or at a level-up, with SuperLaserStatus(false, 1).
//
// PowerPercent divides the mining interval, so the scene must give a finite value above 0;
// SetPowerPercent refuses anything else with a logged error and keeps 1 (no speed-up).
//
// The meteors, the guns and the player level reach it through the bonuses' port.
#include "frame/mono_singleton.h"
#include "platform/core/event.h"

namespace rb::game {

class BonusSuperLaser : public MonoSingleton<BonusSuperLaser> {
public:
    static constexpr const char* kName = "BonusSuperLaser";

    float PercenChance = 0;
    float TimeLeght = 0;

    // The super laser runs; a super-laser meteor is out.
    bool isOn = false;
    bool isSpawn = false;
    // The super laser goes on (true, with its power) or off (false, 1).
    Event<bool, float> SuperLaserStatus;

    float PowerPercent() const { return _powerPercent; }
    // False (and 1 kept) for a value that is not finite or not above 0.
    bool SetPowerPercent(float power);

    bool GetBonus();
    void ActivateSuperLaser();
    void DeactivateSuperLaser();

private:
    float _powerPercent = 1;
};

}  // namespace rb::game
