#pragma once
// MiningData: the mining link of one gun, the piece that turns a beam resting on a meteor into
// money. Each of the three guns owns one, on its beam's end cap (so money labels pop up where the
// beam touches, and the link notices when a meteor drags that end off the screen).
//
//   link->SetTarget(hitObject);   // every late frame while the beam's ray hits something
//   link->OffTarget();            // the ray hits nothing, or the beam went off
//   link->StopMining();           // a gun dropping its target
//
// The tick: while a meteor is targeted one scheduled SetMoney is pending (never a per-frame
// test). Each tick takes trunc(PercentMining x CountToGet) out of the meteor (x 1.2 while the
// super laser runs), credits what the meteor gave (doubled under double money) to the balance,
// pops a "+$" label and schedules the next tick after the interval
//     ln(base x 100) / ln(UpgradeManager::GetSpeed()),  base 0.48 s on the main gun, 0.98 s on a side gun
// (divided by BonusSuperLaser::PowerPercent while the super laser runs). The first tick of a
// target comes after that interval (0.1 s with the super laser; side guns add 0.05-0.12 s drawn
// at random, so the three links do not tick in step).
//
// Money is signed 64-bit and saturates. Every reference may be empty; the link then does the
// part it can and returns. The link lives as long as the scene and never unsubscribes.
#include <cstdint>

#include "ads/ads_port.h"
#include "economy/economy_port.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"
#include "platform/render/particle_system.h"

namespace rb {
class GameObject;
}

namespace rb::game {

class MeteorController;
class MiningGun;

class MiningData : public Component {
public:
    // --- scene values ---
    // The side gun that owns this link / the main gun's auto aiming; empty when there is none.
    // Components that implement MiningGun (mining_gun.h); anything else is ignored.
    Ref<Component> LaserGun;
    Ref<Component> MainGun;
    bool MainLaserGun = false;  // the main gun's link
    bool LeftLaser = false;     // the left side gun's link (the money label goes to its left)
    Ref<ParticleSystem> ParticleSparks_1;
    Ref<ParticleSystem> ParticleSparks_2;

    // Base amount taken per tick before the layer's multiplier; written by the owning gun.
    int32_t CountToGet = 100;
    // The meteor being mined now.
    Ref<MeteorController> Meteor;

    // Base of the tick interval, shared by every link.
    static constexpr float _timeToGet = 0.98f;

    void SetTarget(GameObject* go) {
        // Asked by the beam every frame, nearly always with the meteor it already mines.
        if (go && _cacheGO.Get() == go) return;
        Retarget(go);
    }
    void OffTarget();
    void StartMining(MeteorController* meteor);
    void StopMining();

    // Re-reads the tick interval from the speed upgrade (on every UpradeChange).
    void UpdateData();
    // The super-laser bonus going on or off (power is read by the tick itself).
    void SuperLaser(bool status, float power);
    // A layer of `met` ran out and the next one follows.
    void CheckColorSprikes(MeteorController* met);

    // --- for tests and the guns ---
    float tickInterval() const { return _curretnTime; }
    int32_t countMining() const { return _countMining; }
    GameObject* target() const { return _cacheGO.Get(); }
    bool superLaser() const { return _laserEnable; }
    // The colours the sparks fade through now: from the layer's colour x 1.2 to x 0.35.
    Gradient2 sparkGradient() const { return _grad; }

    // The money the ticks pay into (a NullEconomyPort until the scene hands over the real one).
    // Hand it over before Start, which subscribes to its UpradeChange; the guns read their
    // power from the same port.
    void SetEconomy(EconomyPort& economy) { _economy = &economy; }
    EconomyPort& economy() const { return *_economy; }
    // The double-money boost (a NullAdsPort until the scene hands over the adverts).
    void SetAds(AdsPort& ads) { _ads = &ads; }

    void Awake() override;
    void Start() override;
    void OnBecameInvisible() override;

private:
    EconomyPort* _economy = &NullEconomyPort::Instance();
    AdsPort* _ads = &NullAdsPort::Instance();
    void SetMoney();    // the tick (scheduled only)
    void SetSprikes();  // recolour the sparks (scheduled only)
    void ClearMoveToTarget();
    static MiningGun* AsGun(const Ref<Component>& gun);

    void Retarget(GameObject* go);
    Ref<GameObject> _cacheGO;
    Ref<MeteorController> _cache;
    Ref<MeteorController> _met;
    float _curretnTime = _timeToGet;
    bool _laserEnable = false;
    int32_t _countMining = 0;
    // Bumped by every start and stop: a tick that sees it move during its take knows the link
    // was stopped (or restarted) from inside that take and does not schedule itself again.
    uint32_t _run = 0;
    Gradient2 _grad{};
};

}  // namespace rb::game
