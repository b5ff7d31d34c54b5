/*
 * Switches the main beam on and off and turns its gun, for both the player's aim and auto mining.
 * Enable makes a repeated switch do nothing, and HeldByAuto() decides whether an unforced one may
 * pass. Start() must run first: it records the rest rotation that OffLaser() returns to and
 * subscribes to the upgrade and auto-mining events.
 */
#include "guns/main_laser.h"

#include <cmath>

#include "guns/auto_laser_controller.h"
#include "guns/luch_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/mining_data.h"
#include "guns/touch_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/tween/shortcuts.h"

namespace rb::game {
namespace {
TweenId RestId(const GameObject& gun) { return TweenId("RotateMain", gun.GetInstanceID()); }
}  // namespace

void MainLaser::Start() {
    _localRotate = gameObject().localRotation();
    if (LuchController* luch = Luch.Get()) UpLaser = luch->_upBase;
    UpdateData();
    if (MiningData* link = MiningGetData.Get()) link->economy().UpradeChange().Add(this, &MainLaser::UpdateData);
    _ads->AutoMiningAction().Add(this, &MainLaser::CheckAutoMining);
}

void MainLaser::ChangeRotation(Vec3 delta) {
    const Vec3 g = gameObject().position();
    // Without this floor a point below and left of the gun would give a negative angle and clamp
    // to 30, the right-hand side. With the gun at (0, 0), the point (-10, -1) is raised to y 3.2,
    // gives about 162 degrees, clamps to 150 and sets rotation 60.
    const float y = delta.y < g.y + kMinAimHeight ? g.y + kMinAimHeight : delta.y;
    const Vec2 direction = (Vec3{delta.x, y, g.z} - g).xy().Normalized();
    float angle = std::atan2(direction.y, direction.x) * 57.29578f;
    if (angle > kMaxAngle) angle = kMaxAngle;
    if (angle < kMinAngle) angle = kMinAngle;
    gameObject().SetRotation(angle - 90.0f);
}

bool MainLaser::HeldByAuto(bool force) const {
    if (!isAuto || force) return false;
    const MainAutoLaserController* aim = MainAuto.Get();
    return aim && (aim->TargetMeteor() != nullptr || aim->TargetBonus() != nullptr);
}

void MainLaser::OnLaser(bool force) {
    if (Enable || HeldByAuto(force)) return;
    Enable = true;
    tw::Kill(RestId(gameObject()));
    if (LuchController* luch = Luch.Get()) luch->OnLaser();
    AutoLaserController::UpdateMainTarget(true);
}

void MainLaser::OffLaser(bool force) {
    if (!Enable || HeldByAuto(force)) return;
    Enable = false;
    const TweenId id = RestId(gameObject());
    tw::Kill(id);
    tw::LocalRotate(&gameObject(), _localRotate, kRestSeconds).SetId(id);
    if (LuchController* luch = Luch.Get()) luch->OffLaser();
    AutoLaserController::UpdateMainTarget(false);
}

void MainLaser::UpdateData() {
    if (MiningData* link = MiningGetData.Get()) link->CountToGet = ToInt(link->economy().GetGunMain());
}

void MainLaser::CheckAutoMining() {
    isAuto = _ads->StatusBonusAutoMining();
    MainAutoLaserController* aim = MainAuto.Get();
    if (isAuto) {
        if (aim) aim->ChangeStatus(true);
        return;
    }
    // isAuto is already false here, so HeldByAuto() lets this unforced call through even if the
    // auto aiming still holds a target.
    if (!TouchController::isTouch) OffLaser(false);
    if (aim) aim->ChangeStatus(false);
}

}  // namespace rb::game
