#pragma once
// MiningGun: what a mining link asks of a gun that aims by itself (a side gun, or the main gun's
// auto aiming). Those controllers implement it next to their Component base; the link keeps
// them as plain component references and reaches them through this interface, so the link does
// not depend on how a gun chooses and follows its target.
namespace rb::game {

class MeteorController;

class MiningGun {
public:
    // The gun's beam has just hit this visible meteor. A gun still turning towards a target it
    // chose itself ignores the value (its isMoveToTarget).
    virtual void SetTargetMeteor(MeteorController* meteor) = 0;
    // The gun is no longer turning towards its target (clears its isMoveToTarget).
    virtual void ClearMoveToTarget() = 0;

protected:
    ~MiningGun() = default;
};

}  // namespace rb::game
