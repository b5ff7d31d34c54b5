#pragma once
// MainLaser: the player's gun at the bottom of the field, firing upwards. A scene singleton on
// the object that turns (its local y axis is the beam's direction).
//
//   MainLaser::Single()->OnLaser(false);             // the player starts aiming (true: auto aiming)
//   MainLaser::Single()->ChangeRotation(worldPoint);  // every frame of the aim
//   MainLaser::Single()->OffLaser(false);
//
// Aiming: the gun turns at once (no smoothing) towards the aim point, never lower than 3.2 units
// above itself, and between 30 and 150 degrees from the x axis (60 degrees either side of
// straight up). Off, it turns back to its rest pose over 0.7 s (tween id "RotateMain" + the
// object's instance id); switching on again stops that turn where it is.
// While auto mining holds a target, the player's own OnLaser/OffLaser (force false) change
// nothing: the auto aiming keeps the gun.
//
// The take per tick of the gun's mining link follows the main-gun upgrade (on every
// UpradeChange). Switching on tells the side guns to converge on this beam's end (UpLaser);
// switching off lets them choose their own targets again.
#include "ads/ads_port.h"
#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {
class GameObject;
}

namespace rb::game {

class LuchController;
class MainAutoLaserController;
class MiningData;

class MainLaser : public MonoSingleton<MainLaser> {
public:
    static constexpr const char* kName = "MainLaser";
    static constexpr float kMinAimHeight = 3.2f;  // world units above the gun
    static constexpr float kMinAngle = 30;
    static constexpr float kMaxAngle = 150;
    static constexpr float kRestSeconds = 0.7f;

    // --- scene values ---
    Ref<LuchController> Luch;
    Ref<MiningData> MiningGetData;
    // The auto aiming on this gun's object; empty: a gun without auto mining.
    Ref<MainAutoLaserController> MainAuto;

    // The beam's end cap, set when first activated: what the side guns aim at while this fires.
    Ref<GameObject> UpLaser;
    // The gun is on (its beam is out).
    bool Enable = false;
    // Auto mining is on (copied from the adverts' StatusBonusAutoMining at each change).
    bool isAuto = false;

    void OnLaser(bool force);
    void OffLaser(bool force);
    // Aims at a world point.
    void ChangeRotation(Vec3 delta);
    // The link's take per tick: the main-gun upgrade, truncated.
    void UpdateData();
    void CheckAutoMining();

    float restRotation() const { return _localRotate; }

    // The adverts whose AutoMiningAction it hears (a NullAdsPort until the scene hands over the
    // real ones, before Start, which subscribes).
    void SetAds(AdsPort& ads) { _ads = &ads; }

    void Start() override;

private:
    // The auto aiming holds a target, so only a forced call may switch the gun.
    bool HeldByAuto(bool force) const;

    float _localRotate = 0;
    AdsPort* _ads = &NullAdsPort::Instance();
};

}  // namespace rb::game
