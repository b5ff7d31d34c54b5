#pragma once
// BonusesPort: what the earlier folders (meteors, guns, economy) ask of the bonuses.
// BonusesController implements it; the scene hands it to the meteor spawner, to the guns' beams
// and mining links, and to the player level. NullBonusesPort is a scene without bonuses: no
// meteor carries one, nothing freezes, the super laser never runs. Tests pass it in, or derive
// from it to set the speed or to record what was asked.
#include <cstdint>

#include "platform/core/event.h"

namespace rb {
class GameObject;
}

namespace rb::game {

enum class TypeMeteorit : int32_t;  // meteors/type_meteorit.h

class BonusesPort {
public:
    // --- the meteors ---
    // The meteors' speed factor in percent (SpeedController's slider): 100 normal, 40 in a freeze.
    virtual float SpeedSlider() = 0;
    // A freeze is running (IceBonus).
    virtual bool isFreeze() = 0;
    // A freeze starts (true) or ends (false).
    virtual Event<bool>& FreezeStatus() = 0;
    // Rolls whether a new meteor of that size carries its bonus: a crystal (minis), the free
    // upgrade (midle), the super laser (big).
    virtual bool GetBonus(TypeMeteorit meteor) = 0;
    // What a destroyed meteor carrying its bonus gives: a crystal worth `count` at `node`
    // (minis), the free-upgrade bonus at `node` (midle), the super laser switched on (big).
    virtual void AddBonus(TypeMeteorit meteor, GameObject* node, int64_t count) = 0;
    // The super laser runs (BonusSuperLaser.isOn).
    virtual bool isSuperLaserOn() = 0;
    // The super-laser meteor that was out has gone: another may roll it (clears isSpawn).
    virtual void SuperLaserMeteorGone() = 0;

    // --- the guns ---
    // The main beam holds a bonus (BonusClass): the side beams hit what only the main one does.
    virtual bool isActive() = 0;
    // Speed-up of the mining tick while the super laser runs.
    virtual float PowerPercent() = 0;
    // The super laser goes on (true) or off (false), with its power.
    virtual Event<bool, float>& SuperLaserStatus() = 0;

    // --- the player level ---
    // Ends the super laser (a level-up).
    virtual void DeactivateSuperLaser() = 0;

protected:
    ~BonusesPort() = default;
};

class NullBonusesPort : public BonusesPort {
public:
    float SpeedSlider() override { return 100.0f; }
    bool isFreeze() override { return false; }
    // Never raised (the shared instance's are emptied at every launch).
    Event<bool>& FreezeStatus() override { return freezeStatus_; }
    bool GetBonus(TypeMeteorit) override { return false; }
    void AddBonus(TypeMeteorit, GameObject*, int64_t) override {}
    bool isSuperLaserOn() override { return false; }
    void SuperLaserMeteorGone() override {}
    bool isActive() override { return false; }
    float PowerPercent() override { return 2.0f; }
    Event<bool, float>& SuperLaserStatus() override { return superLaserStatus_; }
    void DeactivateSuperLaser() override {}

    static NullBonusesPort& Instance() {
        static NullBonusesPort port;
        [[maybe_unused]] static const bool emptied =
            (Statics::Register([](void* p) {
                 auto* self = static_cast<NullBonusesPort*>(p);
                 self->freezeStatus_.Clear();
                 self->superLaserStatus_.Clear();
             }, &port),
             true);
        return port;
    }

protected:
    Event<bool> freezeStatus_;
    Event<bool, float> superLaserStatus_;
};

}  // namespace rb::game
