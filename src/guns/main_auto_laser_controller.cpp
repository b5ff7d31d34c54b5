// Auto mining of the main gun. The turning rule is the side guns' (AutoLaserController::Move),
// with its correction always added: the main gun aims 2 degrees to one side of its target.
#include "guns/main_auto_laser_controller.h"

#include <algorithm>
#include <cmath>

#include "frame/update_manager.h"
#include "guns/auto_laser_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "guns/touch_controller.h"
#include "meteors/meteor_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rb::game {
namespace {

constexpr float kCorrect = 2;

bool IsLiveVisible(const MeteorController* m) { return m && !m->isDestroy && m->isVisible; }

}  // namespace

void MainAutoLaserController::Awake() {
    // Room for our late-frame subscription now, so that the player's first switch-on in the
    // middle of a game does not grow the dispatcher's list.
    UpdateManager::LateUpdateThis.Add(this, &MainAutoLaserController::UpdateThis);
    UpdateManager::LateUpdateThis.Remove(this, &MainAutoLaserController::UpdateThis);
}

bool MainAutoLaserController::AutoMiningWithoutPlayer() const {
    return _ads->StatusBonusAutoMining() && !TouchController::isTouch;
}

MeteorController* MainAutoLaserController::TargetMeteor() const { return _targetMeteor.Get(); }

MeteorController* MainAutoLaserController::cachedTouchMeteor() const { return _cachTouchMeteor.Get(); }

void MainAutoLaserController::SetTargetMeteor(MeteorController* meteor) {
    // Refuses nullptr too while isMoveToTarget is set, so code that wants to drop the target has
    // to clear that flag first.
    if (isMoveToTarget) return;
    if (TouchController::isTouch && meteor) _cachTouchMeteor = meteor;
    _targetMeteor = meteor;
}

void MainAutoLaserController::StoreTargetBonus(BonusClass* bonus, Component* asComponent) {
    // Looks at the old bonus, so it must run before the assignments below replace it.
    if (_targetBonusLive) _enable = true;
    _targetBonus = bonus;
    _targetBonusLive = Ref<Component>(asComponent);
}

void MainAutoLaserController::ChangeStatus(bool status) {
    SetTargetMeteor(nullptr);
    ClearTargetBonus();
    _cachTouchMeteor.Reset();
    // Comes after ClearTargetBonus(), which turns _enable on when a live bonus was stored.
    _enable = false;
    if (status) {
        UpdateTarget();
        UpdateManager::LateUpdateThis.Add(this, &MainAutoLaserController::UpdateThis);
    } else {
        UpdateManager::LateUpdateThis.Remove(this, &MainAutoLaserController::UpdateThis);
    }
}

void MainAutoLaserController::SetTarget() {
    if (IsLiveVisible(_targetMeteor.Get())) return;
    MeteorController* candidate = _cachTouchMeteor.Get();
    if (!IsLiveVisible(candidate)) candidate = MeteorController::GetTaretMeteor();
    SetTargetMeteor(candidate);
    // Reads back the stored target rather than the candidate, because the setter may have refused
    // it.
    if (!_targetMeteor.Get()) {
        // Cleared before OffTarget(), whose SetTargetMeteor(nullptr) would otherwise be ignored.
        isMoveToTarget = false;
        OffTarget();
        return;
    }
    _enable = true;
    // Forced, because while isAuto is set the target just stored makes MainLaser::HeldByAuto()
    // block an unforced call.
    MainLaser::Single()->OnLaser(true);
    // Set only after the target is stored: from here the setter refuses new meteors until the flag
    // is cleared, for example when Move() arrives.
    isMoveToTarget = true;
}

void MainAutoLaserController::OffTarget() {
    _enable = false;
    SetTargetMeteor(nullptr);
    ClearTargetBonus();
    _cachTouchMeteor.Reset();
    // While the player aims or auto mining is off, the beam and its link are left as they are.
    if (!AutoMiningWithoutPlayer()) return;
    MainLaser::Single()->OffLaser(true);
    if (MiningData* link = MiningGetData.Get()) link->StopMining();
}

void MainAutoLaserController::UpdateThis() {
    if (TouchController::isTouch || !_enable) return;
    if (Component* bonus = _targetBonusLive.Get()) {
        Move(bonus->gameObject().position(), kCorrect, SpeedRotate);
        return;
    }
    if (MeteorController* meteor = _targetMeteor.Get(); IsLiveVisible(meteor)) {
        Move(meteor->gameObject().position(), kCorrect, SpeedRotate);
        return;
    }
    // The target is gone, destroyed or off screen. The flag goes first so that the old target can
    // be dropped and SetTarget() can store a new one in the same frame.
    isMoveToTarget = false;
    SetTargetMeteor(nullptr);
    SetTarget();
}

// The turn fraction is frame time x speed: 0.02 s at speed 15 gives 0.3, and frames longer than
// 1/15 s are capped at 1. The 90 degrees come off because rotation 0 points up, so a target
// straight above gives 90 + 2 - 90 = 2.
void MainAutoLaserController::Move(Vec3 target, float correct, float speed) {
    GameObject& gun = gameObject();
    _difference = target - gun.position();
    const float angle = std::atan2(_difference.y, _difference.x) * 57.29578f + correct - 90.0f;
    const float t = std::min(Time::deltaTime() * speed, 1.0f);
    const float now = AutoLaserController::Turn(gun, angle, t);
    if (isMoveToTarget && AutoLaserController::HasArrived(now, angle)) isMoveToTarget = false;
}

void MainAutoLaserController::UpdateTarget() {
    MainAutoLaserController* self = Single();
    if (self->AutoMiningWithoutPlayer()) self->SetTarget();
}

}  // namespace rb::game
