// The side guns.
//
// Turning. A gun has one rotation, about z. Each frame it moves a fraction of the way (frame
// time x speed, at most all of it) from where it points to where it should point, as a
// normalised linear blend of the two rotations taken the short way round: the gun eases in,
// fast at first and slower as it closes. With speed 15 at 60 frames a second the fraction is a
// quarter; with 150 it reaches 1 at any frame longer than 1/150 s, so a gun following the main
// beam snaps to it.
//
// The gun's "up" axis is its beam, hence the 90 degrees taken off the direction's angle.
#include "guns/auto_laser_controller.h"

#include <algorithm>
#include <cmath>

#include "guns/luch_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "meteors/meteor_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/tween/shortcuts.h"

namespace rb::game {
namespace {

constexpr float kRestSeconds = 0.7f;
// Following the main beam: each side gun aims a hair to its own side of the beam's end.
constexpr float kFollowCorrect = 0.45f;
constexpr float kFollowSpeed = 150;

TweenId RotateId(const GameObject& gun) { return TweenId("Rotate", gun.GetInstanceID()); }

}  // namespace

float AutoLaserController::BlendRotation(float fromDegrees, float toDegrees, float t) {
    t = Clamp01(t);
    // Half-angle unit quaternions about z, (w, z); the sign flip takes the short way round.
    const float ha = fromDegrees * kDeg2Rad * 0.5f, hb = toDegrees * kDeg2Rad * 0.5f;
    const float aw = std::cos(ha), az = std::sin(ha);
    float bw = std::cos(hb), bz = std::sin(hb);
    if (aw * bw + az * bz < 0) bw = -bw, bz = -bz;
    const float w = aw + (bw - aw) * t, z = az + (bz - az) * t;
    // Opposite rotations blended half way would cancel out; keep the start then.
    if (w * w + z * z < 1e-12f) return fromDegrees;
    return 2.0f * std::atan2(z, w) * kRad2Deg;
}

float AutoLaserController::Turn(GameObject& gun, float angleDegrees, float t) {
    // rotation() and SetRotation() each add up the parents' rotations; it is one number for
    // the read, the write and the new world rotation, so it is added up once.
    const GameObject* parent = gun.parent();
    const float above = parent ? parent->rotation() : 0;
    const float from = parent ? above + gun.localRotation() : gun.localRotation();
    const float to = BlendRotation(from, angleDegrees, t);
    const float local = parent ? to - above : to;
    gun.SetLocalRotation(local);
    return parent ? above + local : local;
}

bool AutoLaserController::HasArrived(float rotationDegrees, float angleDegrees) {
    float rotation = std::fmod(rotationDegrees, 360.0f);
    if (rotation < 0) rotation += 360.0f;
    const float diff = rotation - angleDegrees;
    return (diff >= 358.0f && diff <= 362.0f) || (diff >= -2.0f && diff <= 2.0f);
}

MeteorController* AutoLaserController::TargetMeteor() const { return _targetMeteor.Get(); }

void AutoLaserController::SetTargetMeteor(MeteorController* meteor) {
    if (isMoveToTarget) return;
    _targetMeteor = meteor;
}

void AutoLaserController::Awake() {
    _listAutoLaser->push_back(Ref<AutoLaserController>(this));
    _localRotate = gameObject().localRotation();
    UpdateData();
    if (MiningData* link = MiningGetData.Get()) link->economy().UpradeChange().Add(this, &AutoLaserController::UpdateData);
}

void AutoLaserController::UpdateData() {
    if (CurrentGun != Guns::LeftGun && CurrentGun != Guns::RightGun) return;
    if (MiningData* link = MiningGetData.Get()) link->CountToGet = ToInt(link->economy().GetGunMain() * 0.5f);
}

void AutoLaserController::Update() {
    if (!_enable) return;
    if (!_automation) {
        MainLaser* main = MainLaser::Instance();
        if (GameObject* end = main->UpLaser.Get()) Move(end->position(), kFollowCorrect, kFollowSpeed);
        return;
    }
    MeteorController* target = _targetMeteor.Get();
    if (!target || target->isDestroy) {
        SetTarget();
        return;
    }
    Move(target->gameObject().position(), 0, SpeedRotate);
}

void AutoLaserController::Move(Vec3 target, float correct, float speed) {
    GameObject& gun = gameObject();
    _difference = target - gun.position();
    float angle = std::atan2(_difference.y, _difference.x) * 57.29578f;
    angle += CurrentGun == Guns::LeftGun ? correct : -correct;
    angle -= 90.0f;
    const float t = std::min(Time::deltaTime() * speed, 1.0f);
    const float now = Turn(gun, angle, t);
    if (isMoveToTarget && HasArrived(now, angle)) isMoveToTarget = false;
}

void AutoLaserController::SetTarget() {
    if (!_automation) return;
    if (MeteorController* kept = _targetMeteor.Get(); kept && !kept->isDestroy) return;
    // Asked in any case: while the gun still turns, the setter keeps the meteor it turns to.
    SetTargetMeteor(MeteorController::GetTaretMeteor());
    if (!_targetMeteor.Get()) {
        isMoveToTarget = false;
        OffTarget();
        return;
    }
    _enable = true;
    tw::Kill(RotateId(gameObject()));
    if (LuchController* beam = Luch.Get()) beam->OnLaser();
    isMoveToTarget = true;
}

void AutoLaserController::OffTarget() {
    if (!_automation) return;
    _enable = false;
    if (!isMoveToTarget) _targetMeteor.Reset();
    if (LuchController* beam = Luch.Get()) beam->OffLaser();
    GameObject& gun = gameObject();
    tw::Kill(RotateId(gun));
    tw::LocalRotate(&gun, _localRotate, kRestSeconds).SetId(RotateId(gun));
    if (MiningData* link = MiningGetData.Get()) link->StopMining();
}

void AutoLaserController::SetMainTarget(bool enable) {
    tw::Kill(RotateId(gameObject()));
    _automation = !enable;
    if (LuchController* beam = Luch.Get()) beam->OnLaser();
    _enable = true;
}

void AutoLaserController::UpdateTarget() {
    // By index: a gun's SetTarget never adds a gun, but nothing here relies on that.
    for (std::size_t i = 0; i < _listAutoLaser->size(); ++i)
        if (AutoLaserController* gun = _listAutoLaser.Get()[i].Get()) gun->SetTarget();
}

void AutoLaserController::UpdateMainTarget(bool enable) {
    for (std::size_t i = 0; i < _listAutoLaser->size(); ++i)
        if (AutoLaserController* gun = _listAutoLaser.Get()[i].Get()) gun->SetMainTarget(enable);
}

}  // namespace rb::game
