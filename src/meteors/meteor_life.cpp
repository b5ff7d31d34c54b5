#include "meteors/meteor_controller.h"

// A meteor's life around its layers: creation, activation by the pool, flight and spin, the ice
// overlay, coming on and going off screen, switch-off, the explosion with its return to the pool
// 2.85 s later, and the level-up sweep.
//
// Two guards the plain sequence of events does not give by itself, both against handing the
// pool a root that is already parked (the pool would destroy it):
//  - going invisible returns the root only while the meteor is active in the hierarchy. Parking
//    the root hides its renderers inside the parking itself, while the meteor's own active flag
//    is still set.
//  - the explosion's delayed return belongs to one life of the copy (`_life`) and to a root that
//    is still out: a copy parked meanwhile by somebody else, or already out again, is left alone.
#include "frame/shared_economy_bonuses.h"
#include "frame/haptic_controller.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "frame/update_manager.h"
#include "meteors/meteor_payout.h"
#include "meteors/spawn_meteor_point.h"
#include "meteors/meteor_tweens.h"
#include "platform/core/engine.h"
#include "platform/core/saturate.h"
#include "platform/physics/physics_world.h"
#include "pool/vesk_pool.h"

#include <utility>

namespace rb::game {
namespace {

const char* MeteorName(TypeMeteorit type) {
    switch (type) {
        case TypeMeteorit::big: return "Big Meteor";
        case TypeMeteorit::midle: return "Middle Meteor";
        case TypeMeteorit::minis: return "Mini Meteor";
    }
    return "Mini Meteor";
}

const char* BonusName(TypeMeteorit type) {
    switch (type) {
        case TypeMeteorit::big: return "Super Laser";
        case TypeMeteorit::midle: return "Level Up";
        case TypeMeteorit::minis: return "Crystal";
    }
    return "Crystal";
}

}  // namespace

void MeteorController::Awake() {
    _setLayers.reserve(3);
    MeteorsCurrent->reserve(64);
    MeteorsOutside->reserve(64);
    _parent = gameObject().parent();
    if (GameObject* root = _parent.Get()) _body = root->GetComponent<Rigidbody2D>();
    _startScale = gameObject().localScale();
    if (GameObject* core = CorePart.Get()) _startScaleCore = core->localScale();
    _restColors.clear();
    for (const Ref<Renderer>& sprite : ToAlphaSprites)
        _restColors.push_back(sprite ? sprite->color().WithAlpha(1.0f) : Color::White());
    shared::IceBonus::FreezeStatus.Add(this, &MeteorController::SetFreeze);
    _alphaColor = {1, 1, 1, 0};
}

void MeteorController::OnEnable() {
    ++_life;
    _exploded = false;
    if (GameObject* core = CorePart.Get()) MeteorTweens::Kill(*core);
    if (GameObject* boom = ParticleDestroy.Get()) boom->SetActive(false);
    isDestroy = false;
    isVisible = false;
    CountMinings = 0;
    _isContact = false;
    gameObject().SetLocalRotation(static_cast<float>(Rand::Range(0, 359)));
    if (!_ticking) {
        UpdateManager::UpdateThis.Add(this, &MeteorController::Tick);
        _ticking = true;
    }
    gameObject().SetLocalScale(_startScale);
    if (GameObject* core = CorePart.Get()) core->SetLocalScale(_startScaleCore);
    if (GameObject* icon = BonusIcon.Get()) icon->SetLocalScale({1, 1, 1});
    for (std::size_t i = 0; i < ToAlphaSprites.size(); ++i) {
        Renderer* sprite = ToAlphaSprites[i].Get();
        if (!sprite) continue;
        MeteorTweens::Kill(*sprite);
        sprite->SetColor(i < _restColors.size() ? _restColors[i] : Color::White());
    }

    // A copy taken out only to size the pools before play is no meteor in play: it rolls no
    // bonus, so it sends no analytics event and restarts no pity timer.
    const bool roll = !s_warmingUp;
    int32_t drawn = 0;
    _isBonus = false;
    switch (Type) {
        case TypeMeteorit::minis:
            if (roll) _isBonus = shared::BonusCrystalController::GetBonus();
            drawn = Rand::Range(290, 379);
            break;
        case TypeMeteorit::midle:
            if (roll) _isBonus = shared::BonusLevelUpController::GetBonus();
            drawn = Rand::Range(210, 269);
            break;
        case TypeMeteorit::big:
            if (roll) _isBonus = shared::BonusSuperLaser::GetBonus();
            drawn = Rand::Range(110, 169);
            break;
    }
    _speed = static_cast<float>(drawn / 100);
    if (_isBonus) StatisticController::SendEvent(ListCategoryStat::LevelBonus, BonusName(Type), "Spawn");
    _speed = _speed / 145.0f * 1.15f;

    if (GameObject* icon = BonusIcon.Get()) icon->SetActive(_isBonus);
    SetFreeze(shared::IceBonus::isOn);
    Enlist(MeteorsOutside.Get(), this);
    SetVelocity(_speed * shared::SpeedController::SpeedSlider());
}

void MeteorController::OnDisable() {
    OffFunction(false);
    Unlist(MeteorsOutside.Get(), this);
    if (_offPending) {
        UpdateManager::UpdateThis.Remove(this, &MeteorController::OffMeteorTick);
        _offPending = false;
    }
    // A parked copy keeps no shrink or punch of its last life running.
    MeteorTweens::Kill(gameObject());
    if (GameObject* node = ToAnim.Get()) MeteorTweens::Kill(*node);
}

void MeteorController::OnApplicationQuit() { gameObject().SetActive(false); }

void MeteorController::Tick() {
    const float v = _speed * shared::SpeedController::SpeedSlider();
    SetVelocity(v);
    gameObject().SetLocalRotation(gameObject().localRotation() + v / 6.0f * Time::deltaTime() * 90.0f);
}

// The root flies along its own -x. With its body the physics step moves it (and keeps the body
// and the transform in step); a root without one is moved here.
void MeteorController::SetVelocity(float unitsPerSecond) {
    GameObject* root = _parent.Get();
    if (!root) return;
    const Vec2 velocity = -root->right() * unitsPerSecond;
    if (Rigidbody2D* body = _body.Get()) {
        body->SetVelocity(velocity);
    } else if (_ticking) {
        root->SetLocalPosition(root->localPosition() + Vec3(velocity * Time::deltaTime()));
    }
}

void MeteorController::RotateBoom(float power) {
    GameObject* node = ToAnim.Get();
    if (!node) return;
    const int32_t n = Rand::Range(3, 5);
    const float seconds = Rand::Range(130.0f, 180.0f) / 100.0f;
    const int32_t vibrato = Rand::Range(4, 6);
    MeteorTweens::PunchRotation(*node, static_cast<float>(n) * power, seconds, vibrato, 1.0f);
}

void MeteorController::SetFreeze(bool status) {
    if (isDestroy) return;
    for (const Ref<Renderer>& ref : FreezeTextures) {
        Renderer* sprite = ref.Get();
        if (!sprite) continue;
        if (status) {
            sprite->SetColor(_alphaColor);
            sprite->gameObject().SetActive(true);
        }
        MeteorTweens::Kill(*sprite);
        if (status) {
            MeteorTweens::AlphaTo(*sprite, 0.95f, 0.3f);
        } else {
            MeteorTweens::AlphaTo(*sprite, 0.0f, 0.5f, [ref] {
                if (Renderer* s = ref.Get()) s->gameObject().SetActive(false);
            });
        }
    }
    if (status) RotateBoom(0.4f);
}

void MeteorController::OnBecameVisible() {
    if (!isVisible) {
        s_visible = s_visible + 1;
        if (s_visible > s_peakVisible) s_peakVisible = s_visible.Get();
    }
    if (Collider2D* collider = Collider.Get()) collider->SetEnabled(true);
    CountMinings = 0;
    _isContact = false;
    isVisible = true;
    Enlist(MeteorsCurrent.Get(), this);
    Unlist(MeteorsOutside.Get(), this);
    UpdateGunTargets();
}

void MeteorController::OnBecameInvisible() {
    if (gameObject().activeInHierarchy()) {
        if (Collider2D* collider = Collider.Get()) collider->SetEnabled(false);
        ReturnToPool();
    }
    if (isVisible) s_visible = s_visible - 1;
    isVisible = false;
}

void MeteorController::OffFunction(bool delayed) {
    if (Type == TypeMeteorit::big && _isBonus) shared::BonusSuperLaser::isSpawn = false;
    if (delayed && gameObject().activeInHierarchy() && isVisible) {
        OffMeteor(false);
    } else if (Collider2D* collider = Collider.Get()) {
        collider->SetEnabled(false);
    }
    if (_ticking) {
        UpdateManager::UpdateThis.Remove(this, &MeteorController::Tick);
        _ticking = false;
    }
    if (Rigidbody2D* body = _body.Get()) body->SetVelocity({0, 0});
    isDestroy = true;
    Unlist(MeteorsCurrent.Get(), this);
    UpdateGunTargets();
}

void MeteorController::OffMeteor(bool status) {
    _offStatus = status;
    _offStep = PhysicsWorld::Get().stepCount();
    if (!_offPending) {
        UpdateManager::UpdateThis.Add(this, &MeteorController::OffMeteorTick);
        _offPending = true;
    }
}

// Runs once a physics step has passed since OffMeteor, so the beams still touching the meteor
// get their contact ends from that step rather than from the middle of the explosion's frame.
void MeteorController::OffMeteorTick() {
    if (PhysicsWorld::Get().stepCount() <= _offStep) return;
    UpdateManager::UpdateThis.Remove(this, &MeteorController::OffMeteorTick);
    _offPending = false;
    if (Collider2D* collider = Collider.Get()) collider->SetEnabled(_offStatus);
}

void MeteorController::DisableMeteor() {
    isDestroy = true;
    Unlist(MeteorsCurrent.Get(), this);
    UpdateGunTargets();
}

void MeteorController::Destruction(bool haptic, bool faceXP) {
    _exploded = true;
    s_destroyed = AddSat(s_destroyed, 1);
    if (!faceXP) {
        if (_isBonus) {
            switch (Type) {
                case TypeMeteorit::minis: shared::BonusCrystalController::AddBonus(&gameObject(), DefaultMoney); break;
                case TypeMeteorit::midle: shared::BonusLevelUpController::AddBonus(&gameObject()); break;
                case TypeMeteorit::big: shared::BonusSuperLaser::ActivateSuperLaser(); break;
            }
        }
        SoundController::Single()->PlaySound(Sounds::MeteorBoom, 0.6f);
    }
    OffFunction(true);
    SpawnMeteorPoint::Single()->economy().AddXP(Type, &gameObject(), faceXP);
    if (GameObject* boom = ParticleDestroy.Get()) boom->SetActive(true);

    // Core swells for 0.35 s, then 2.5 s of explosion before the copy goes back to its pool.
    const Ref<MeteorController> self(this);
    const uint32_t life = _life;
    auto giveBack = [self, life] {
        MeteorController* m = self.Get();
        if (m && m->_life == life) m->ReturnToPool();
    };
    if (GameObject* core = CorePart.Get())
        MeteorTweens::ScaleThenWait(*core, _startScaleCore * 1.9f, 0.35f, 2.5f, giveBack);
    else
        MeteorTweens::Delay(gameObject(), kExplodeSeconds, giveBack);

    if (shared::BonusSuperLaser::isOn) {
        SpawnMeteorPoint::Single()->shell().ShakeOn();
        HapticController::UseHaptic(HapticList::ImpactHeavyWithoutVibro);
    } else if (haptic) {
        HapticController::UseHaptic(HapticList::ImpactMedium);
    }
    StatisticController::SendEvent(ListCategoryStat::Meteorits, MeteorName(Type), "Killed");
    for (const Ref<Renderer>& ref : ToAlphaSprites) {
        Renderer* sprite = ref.Get();
        if (!sprite || !sprite->gameObject().activeInHierarchy()) continue;
        MeteorTweens::Kill(*sprite);
        MeteorTweens::AlphaTo(*sprite, 0.0f, 0.35f);
    }
}

void MeteorController::ReturnToPool() {
    GameObject* root = _parent.Get();
    if (!root || !root->activeInHierarchy()) return;
    VeskPoolObject::VeskPool::Despawn(root);
}

void MeteorController::DestroyMeteorit() {
    if (isDestroy) return;
    if (!isVisible) {
        ReturnToPool();
        return;
    }
    _setLayers.clear();
    const int64_t got = GetMoney(MulSat(2, DefaultMoney), false, true);
    const SpawnMeteorPoint* spawner = SpawnMeteorPoint::Single();
    MeteorPayout::Pay(spawner ? spawner->economy() : NullEconomyPort::Instance(), got, gameObject().position(), ColorFont);
}

void MeteorController::DestroyAllMeteorits() {
    // A copy, since each meteor leaves the registries as it goes. Its room is kept from one
    // level-up to the next; a sweep started from inside a sweep would find it taken and make its
    // own.
    std::vector<MeteorController*> all = std::move(s_sweep.Get());
    all.clear();
    all.insert(all.end(), MeteorsCurrent->begin(), MeteorsCurrent->end());
    all.insert(all.end(), MeteorsOutside->begin(), MeteorsOutside->end());
    for (MeteorController* m : all) m->DestroyMeteorit();
    SoundController::Single()->PlaySound(Sounds::BurnBonus, 0.4f);
    all.clear();
    s_sweep.Get() = std::move(all);
}

void MeteorController::UpdateGunTargets() {
    const SpawnMeteorPoint* spawner = SpawnMeteorPoint::Single();
    (spawner ? spawner->guns() : NullGunsPort::Instance()).UpdateTarget();
}

}  // namespace rb::game
