#include "bonuses/bonus_class.h"

// Two guards the plain sequence of events does not give by itself, both against handing the
// pool a root that is already parked (the pool would destroy it):
//  - going out of view returns the root only while the bonus is active in the hierarchy:
//    parking the root hides its picture inside the parking itself.
//  - the exit's delayed return belongs to one life of the copy (`_life`) and to a root that is
//    still out.
#include "bonuses/bonuses_controller.h"
#include "frame/update_manager.h"
#include "guns/main_auto_laser_controller.h"
#include "platform/core/engine.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_handle.h"
#include "pool/vesk_pool.h"

namespace rb::game {

void BonusClass::Awake() { _parent = gameObject().parent(); }

void BonusClass::OnEnable() {
    ++_life;
    _collected = false;
    PlayAnimate("Start");
    _enable = true;
    if (!_flying) {
        UpdateManager::UpdateThis.Add(this, &BonusClass::Fly);
        _flying = true;
    }
    if (GameObject* box = ParticleBox.Get()) box->SetActive(false);
    _speed = kFlightSpeed;
}

void BonusClass::OnDisable() {
    SetColliders(false);
    StopFlight();
}

void BonusClass::OnApplicationQuit() { gameObject().SetActive(false); }

void BonusClass::Fly() {
    GameObject* root = _parent.Get();
    if (!root) return;
    // Along the root's own negative x axis; the meteors' speed factor (the freeze) is not ours.
    const Vec2 left = root->right() * -(_speed * 100.0f * Time::deltaTime());
    root->SetPosition(root->position() + Vec3(left));
}

void BonusClass::StopFlight() {
    if (!_flying) return;
    UpdateManager::UpdateThis.Remove(this, &BonusClass::Fly);
    _flying = false;
}

void BonusClass::SetColliders(bool on) {
    for (const Ref<Collider2D>& ref : Colliders)
        if (Collider2D* c = ref.Get()) c->SetEnabled(on);
}

void BonusClass::PlayAnimate(std::string_view anim) {
    Animator* animator = MainAminator.Get();
    if (!animator) return;
    animator->ResetTrigger("Touch");
    animator->ResetTrigger("Destroy");
    animator->ResetTrigger("Start");
    animator->SetTrigger(anim);
}

void BonusClass::OnBecameVisible() {
    isVisible();
    SetColliders(true);
}

void BonusClass::OnBecameInvisible() {
    ClearGunTarget();
    if (!gameObject().activeInHierarchy()) return;
    SetColliders(false);
    ReturnToPool();
}

bool BonusClass::IsMainBeam(const Collider2D& other) { return other.gameObject().CompareTag("MainLaser"); }

void BonusClass::OnTriggerEnter(Collider2D& other) {
    if (!_enable || !IsMainBeam(other)) return;
    PlayAnimate("Touch");
    BonusesController::Single()->Active = true;
    _enable = false;
    Invoke(&BonusClass::StartEffect, _timeActivateBonus);
    if (MainAutoLaserController* gun = MainAutoLaserController::Single()) gun->SetTargetBonus(this);
}

void BonusClass::OnTriggerExit(Collider2D& other) {
    if (_enable || !IsMainBeam(other)) return;
    BonusesController::Single()->Active = false;
    _enable = true;
    CancelInvoke();
    ClearGunTarget();
}

void BonusClass::ClearGunTarget() {
    MainAutoLaserController* gun = MainAutoLaserController::Cached();
    if (gun && gun->TargetBonus() == this) gun->ClearTargetBonus();
}

void BonusClass::StartEffect() {
    ActivateBonus();
    DestroyBonus();
}

void BonusClass::DestroyBonus() {
    _collected = true;
    SetColliders(false);
    StopFlight();
    if (MainAutoLaserController* gun = MainAutoLaserController::Cached()) gun->ClearTargetBonus();
    PlayAnimate("Destroy");
    if (GameObject* box = ParticleBox.Get()) box->SetActive(true);
    const uint32_t life = _life;
    tw::NewSequence()
        .AppendInterval(kExitSeconds)
        .AppendCallback([this, life] {
            if (life == _life) ReturnToPool();
        })
        .SetTarget(this);
}

void BonusClass::ReturnToPool() {
    GameObject* root = _parent.Get();
    if (!root || !gameObject().activeInHierarchy()) return;
    VeskPoolObject::VeskPool::Despawn(root);
}

}  // namespace rb::game
