#pragma once
// BonusesController: the bonuses' port. It answers for the scene's bonus owners (the speed
// slider, the crystal, free-upgrade and super-laser controllers) and keeps the state every
// bonus of a kind shares: whether the main beam holds a bonus, and whether a freeze runs (with
// its event). A scene singleton; the bonuses themselves set that state directly.
#include "bonuses/bonuses_port.h"
#include "frame/mono_singleton.h"
#include "platform/core/event.h"

namespace rb::game {

class BonusesController : public MonoSingleton<BonusesController>, public BonusesPort {
public:
    static constexpr const char* kName = "BonusesController";

    // The main beam holds a bonus (set as it touches one, cleared as it lets go): isActive().
    bool Active = false;
    // A freeze is running (isFreeze()); the freeze raises FreezeStatus() at its start and end.
    bool Freeze = false;

    float SpeedSlider() override;
    bool isFreeze() override { return Freeze; }
    Event<bool>& FreezeStatus() override { return freezeStatus_; }
    bool GetBonus(TypeMeteorit meteor) override;
    void AddBonus(TypeMeteorit meteor, GameObject* node, int64_t count) override;
    bool isSuperLaserOn() override;
    void SuperLaserMeteorGone() override;
    bool isActive() override { return Active; }
    float PowerPercent() override;
    Event<bool, float>& SuperLaserStatus() override;
    void DeactivateSuperLaser() override;

private:
    Event<bool> freezeStatus_;
};

}  // namespace rb::game
