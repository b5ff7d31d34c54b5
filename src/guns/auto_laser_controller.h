#pragma once
// AutoLaserController: one of the two side guns. It sits on the object that turns, picks a meteor
// on its own (MeteorController::GetTaretMeteor), turns towards it and keeps its beam on it; while
// the main gun fires, both side guns follow the main beam's end instead and fire at the same spot.
//
//   AutoLaserController::UpdateTarget();          // a meteor appeared or went: every gun rechecks
//   AutoLaserController::UpdateMainTarget(true);  // the main gun switched on: converge on it
//   gun->SetTargetMeteor(meteor);                 // the gun's mining link: the beam hit this one
//
// States (_enable, _automation):
//   Resting    false, true   beam off, back in the rest pose
//   Turning    true,  true   a meteor chosen, isMoveToTarget true: beam sweeps are ignored
//   Locked     true,  true   came within 2 degrees of it once; follows it
//   Following  true,  false  the main gun fires; aims at its beam end
//
// The gun takes the engine's per-frame tick itself (Update), not the frame dispatcher's.
// Tween id "Rotate" + the instance id of the gun's object names its rest-pose tween.
#include <cstdint>
#include <vector>

#include "guns/mining_gun.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"

namespace rb::game {

class LuchController;
class MiningData;
class MeteorController;

enum class Guns : int32_t { LeftGun = 0, RightGun = 1, MainGun = 2 };

class AutoLaserController : public Component, public MiningGun {
public:
    // Every side gun, in creation order. Entries stay for the scene's life; a destroyed gun
    // reads as an empty entry and is skipped.
    static inline StaticValue<std::vector<Ref<AutoLaserController>>> _listAutoLaser{{}};

    // --- scene values ---
    Ref<LuchController> Luch;         // this gun's beam
    Ref<MiningData> MiningGetData;    // this gun's mining link
    float SpeedRotate = 15;           // blend rate towards its own target (per second)
    Guns CurrentGun = Guns::LeftGun;  // LeftGun or RightGun; MainGun leaves the link's take alone

    // Still turning towards a newly chosen meteor: the setter of TargetMeteor ignores new
    // values meanwhile. Cleared by the arrival test and by the mining link.
    bool isMoveToTarget = false;

    // The meteor aimed at (nullptr when none, or when it was destroyed as an object).
    MeteorController* TargetMeteor() const;
    // Stores the meteor unless the gun is still turning (isMoveToTarget).
    void SetTargetMeteor(MeteorController* meteor) override;
    void ClearMoveToTarget() override { isMoveToTarget = false; }

    // Keeps a live target; otherwise asks for a new one, and rests when there is none.
    void SetTarget();
    // true: follow the main beam's end; false: go back to choosing targets.
    void SetMainTarget(bool enable);
    // The take per tick after an upgrade: half the main gun's power, truncated.
    void UpdateData();

    static void UpdateTarget();
    static void UpdateMainTarget(bool enable);

    // The turning rule shared with the main gun's auto aiming. BlendRotation: the normalised
    // linear blend, the short way round, of two rotations about z (degrees) by fraction t (0..1).
    // HasArrived: rotation (any range, read as 0..360) lies within 2 degrees of angle, as the
    // game tests it: diff = rotation - angle in [-2, 2] or [358, 362].
    static float BlendRotation(float fromDegrees, float toDegrees, float t);
    static bool HasArrived(float rotationDegrees, float angleDegrees);
    // One frame of turning: `gun` blends (BlendRotation) from its world rotation towards
    // angleDegrees by t; returns its new world rotation.
    static float Turn(GameObject& gun, float angleDegrees, float t);

    // --- for tests ---
    bool isEnabled() const { return _enable; }
    bool isAutomation() const { return _automation; }
    float restRotation() const { return _localRotate; }
    Vec3 lastDifference() const { return _difference; }

    void Awake() override;
    void Update() override;

private:
    void OffTarget();
    // One frame of turning towards `target` (world point); see the note in the source.
    void Move(Vec3 target, float correct, float speed);

    Ref<MeteorController> _targetMeteor;
    bool _automation = true;
    bool _enable = false;
    float _localRotate = 0;  // degrees about z: the only rotation a 2D gun has
    Vec3 _difference{};
};

}  // namespace rb::game
