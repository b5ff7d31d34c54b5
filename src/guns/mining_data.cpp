#include "guns/mining_data.h"

// Sparks: the emitters take a two-key colour-over-lifetime, so the link's spark gradient is the
// part of the game's three-key one that shows: from the layer's colour x 1.2 (at full alpha) to
// x 0.35 (faded out). The white flash of the first 15 % of a spark's life is left out.
#include <algorithm>
#include <cmath>

#include "frame/shared_economy_bonuses.h"
#include "frame/sound_controller.h"
#include "guns/auto_laser_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/mining_gun.h"
#include "meteors/meteor_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturate.h"

namespace rb::game {
namespace {

constexpr float kMainBaseShift = 0.5f;   // the main gun ticks from 0.48 s, the side guns from 0.98 s
constexpr float kSuperFirstDelay = 0.1f;
constexpr float kSuperTake = 1.2f;
constexpr float kSparksDelay = 0.1f;
constexpr float kLayerSparksDelay = 0.15f;  // the meteor shows its next layer by then
constexpr float kMainSparkRate = 7;
constexpr float kSideSparkRate = 5;
constexpr float kSuperSparkSpeed = 1.4f;
constexpr float kSparkSpeed = 0.95f;
constexpr float kSoundFadeSeconds = 0.2f;

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

MiningGun* MiningData::AsGun(const Ref<Component>& gun) { return dynamic_cast<MiningGun*>(gun.Get()); }

void MiningData::ClearMoveToTarget() {
    if (MiningGun* g = AsGun(LaserGun)) g->ClearMoveToTarget();
    if (MiningGun* g = AsGun(MainGun)) g->ClearMoveToTarget();
}

void MiningData::Awake() {
    MeteorController::LayerChange.Add(this, &MiningData::CheckColorSprikes);
    _grad = Gradient2{Color::White(), Color::White().WithAlpha(0)};
    for (ParticleSystem* p : {ParticleSparks_1.Get(), ParticleSparks_2.Get()}) {
        if (!p) continue;
        p->SetEmissionRate(0);
        p->SetColorOverLifetime(_grad);
    }
}

void MiningData::Start() {
    _economy->UpradeChange().Add(this, &MiningData::UpdateData);
    shared::BonusSuperLaser::SuperLaserStatus.Add(this, &MiningData::SuperLaser);
    UpdateData();
}

void MiningData::UpdateData() {
    const float base = MainLaserGun ? _timeToGet - kMainBaseShift : _timeToGet;
    const float interval = std::log(base * 100.0f) / std::log(_economy->GetSpeed());
    // A speed of 1 or less has no usable logarithm; the scene's upgrade values never give one,
    // so keep ticking at the last good pace rather than every frame (or never).
    if (!(interval > 0) || !std::isfinite(interval)) {
        Log::Warning("MiningData: the speed upgrade gives no usable mining interval; keeping the last one");
        return;
    }
    _curretnTime = interval;
}

void MiningData::Retarget(GameObject* go) {
    _cacheGO = Ref<GameObject>(go);
    _met = Ref<MeteorController>(go ? go->GetComponent<MeteorController>() : nullptr);
    StartMining(_met.Get());
    MeteorController* met = _met.Get();
    if (met && met->isVisible) {
        if (MiningGun* g = AsGun(LaserGun)) g->SetTargetMeteor(met);
        if (MiningGun* g = AsGun(MainGun)) g->SetTargetMeteor(met);
    }
}

void MiningData::OffTarget() {
    if (_cacheGO) StopMining();
}

void MiningData::StartMining(MeteorController* meteor) {
    CancelInvoke();
    ++_run;
    Meteor = Ref<MeteorController>(meteor);
    float first = _curretnTime;
    if (_laserEnable) first = kSuperFirstDelay;
    else if (!MainLaserGun) first += static_cast<float>(Rand::Range(10, 24)) / 200.0f;
    Invoke(&MiningData::SetMoney, first);
    Invoke(&MiningData::SetSprikes, kSparksDelay);
    _countMining = AddSat32(_countMining, 1);
}

void MiningData::StopMining() {
    ++_run;
    _countMining = AddSat32(_countMining, -1);
    for (ParticleSystem* p : {ParticleSparks_1.Get(), ParticleSparks_2.Get()})
        if (p) p->SetEmissionRate(0);
    Meteor.Reset();
    if (_countMining == 0)
        if (SoundController* sound = SoundController::Single())
            SoundController::ChangeValueBackgroundSound(sound->MiningAudioSource.Get(), 0, kSoundFadeSeconds);
    _cacheGO.Reset();
    CancelInvoke();
}

void MiningData::SetMoney() {
    MeteorController* meteor = Meteor.Get();
    if (!meteor || meteor->CountMoney <= 0) {
        ClearMoveToTarget();
        StopMining();
        return;
    }
    _cache = Ref<MeteorController>(meteor);
    const int32_t level = meteor->LevelLayer;

    int64_t take = SaturatingCast<int64_t>(meteor->PercentMining * static_cast<float>(CountToGet));
    if (_laserEnable) take = SaturatingCast<int64_t>(static_cast<float>(take) * kSuperTake);

    // The take may finish the meteor, and a finished meteor may end the level, which stops the
    // player's aim and with it this link: `run` tells whether the link is still mining after it.
    const uint32_t run = _run;
    const int64_t got = meteor->GetMoney(take, true, false);
    const int64_t credited = _ads->StatusBonusDoubleMoney() ? MulSat(got, 2) : got;

    _economy->SetMoney(credited, MainLaserGun ? MoneySource::MiningMainGun : MoneySource::MiningSideGuns);
    const Color font = _cache ? _cache->ColorFont : Color::White();
    const float scale = 0.85f + 0.05f * std::min(static_cast<float>(level) / 10.0f, 1.0f);
    _economy->AddScore(credited, gameObject().position(), font, scale, MainLaserGun, LeftLaser);

    if (run != _run) return;
    float next = _curretnTime;
    if (_laserEnable) {
        // The bonus's setting is above 0 in the scene; a broken one leaves the pace alone.
        const float power = shared::BonusSuperLaser::PowerPercent();
        if (power > 0) next /= power;
    }
    Invoke(&MiningData::SetMoney, next);
}

void MiningData::SetSprikes() {
    MeteorController* meteor = Meteor.Get();
    if (!meteor) return;
    const float rate = MainLaserGun ? kMainSparkRate : kSideSparkRate;
    const Color layer = meteor->ColorLayer;
    const Color bright = Scaled(layer, 1.2f);
    const Color dim = Scaled(layer, 0.35f);
    _grad.start = bright.WithAlpha(1);
    _grad.end = dim.WithAlpha(0);
    for (ParticleSystem* p : {ParticleSparks_1.Get(), ParticleSparks_2.Get()}) {
        if (!p) continue;
        p->SetEmissionRate(rate);
        p->SetColorOverLifetime(_grad);
    }
}

void MiningData::CheckColorSprikes(MeteorController* met) {
    if (Meteor && Meteor.Get() == met) Invoke(&MiningData::SetSprikes, kLayerSparksDelay);
}

void MiningData::SuperLaser(bool status, float /*power*/) {
    for (ParticleSystem* p : {ParticleSparks_1.Get(), ParticleSparks_2.Get()})
        if (p) p->SetSimulationSpeed(status ? kSuperSparkSpeed : kSparkSpeed);
    _laserEnable = status;
}

void MiningData::OnBecameInvisible() {
    ClearMoveToTarget();
    // Also heard while the object is being switched off; only a live beam end drags a meteor.
    if (!gameObject().activeInHierarchy()) return;
    if (gameObject().position().x >= 0) return;
    if (MeteorController* meteor = Meteor.Get()) {
        meteor->DisableMeteor();
    } else {
        AutoLaserController::UpdateTarget();
        MainAutoLaserController::UpdateTarget();
    }
}

}  // namespace rb::game
