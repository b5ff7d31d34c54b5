/*
 * Turns touches into switching and steering of the main gun, through two flags: _isCheck while a
 * touch may still become an aim, _enable while it is one. CheckTouch sets or clears the first;
 * CheckMove promotes it through Activate or, once aiming, hands the finger's world point to the
 * gun. A lift during an aim ends in DeActivate, which switches back what Activate changed.
 */
#include "guns/touch_controller.h"

#include <cmath>

#include "frame/constant.h"
#include "guns/control_manager.h"
#include "guns/learn_controller.h"
#include "guns/main_laser.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace rb::game {

void TouchController::Start() {
    Input::SetMultiTouchEnabled(false);
    ControlManager::Single()->Enable = true;
    ControlManager::IsMove.Add(this, &TouchController::CheckMove);
    ControlManager::IsTouch.Add(this, &TouchController::CheckTouch);
    // Every hit of every canvas fits: the list never grows while the game runs.
    _results.reserve(64);
    _ped = PointerEvent{};
}

// Not the singleton's own handler: the cache is a weak reference and reads empty by itself.
void TouchController::OnDestroy() {
    ControlManager::IsMove.Remove(this, &TouchController::CheckMove);
    ControlManager::IsTouch.Remove(this, &TouchController::CheckTouch);
}

void TouchController::SetRaycaster(const Ref<GraphicRaycaster>& r, bool on) {
    if (GraphicRaycaster* caster = r.Get()) caster->SetEnabled(on);
}

void TouchController::StatusRaycaster(bool status) {
    Input::SetMultiTouchEnabled(!status);
    SetRaycaster(Raycaster, status);
}

void TouchController::CheckTouch(Vec2 position, bool status) {
    if (!status) {
        _isCheck = false;
        if (_enable) DeActivate();
        return;
    }
    // A press reported during an aim leaves that aim running and does not move its starting point.
    if (_enable) {
        _isCheck = false;
        return;
    }
    GraphicRaycaster* caster = Raycaster.Get();
    if (caster && !caster->enabled()) {
        _isCheck = false;  // a window is open
        return;
    }
    _isCheck = true;
    if (caster) {
        _results.clear();
        _ped.position = position;
        caster->Raycast(_ped, _results);
        for (const RaycastResult& r : _results) {
            if (r.gameObject && r.gameObject->CompareTag(kNoControlTag)) {
                _isCheck = false;
                return;
            }
        }
    }
    // Stored only for an accepted touch, as the origin CheckMove measures from.
    _firstPos = position;
}

void TouchController::CheckMove(Vec2 position) {
    if (_enable) {
        Camera* camera = Constant::GetMainCamera();
        if (!camera) return;
        const Vec3 world = camera->ScreenToWorldPoint({position.x, position.y, 0});
        if (MainLaser* gun = MainLaser::Single()) gun->ChangeRotation(world);
        return;
    }
    // From x = 200, a move to 230 still waits and one to 231 starts the aim. That move only
    // switches the gun on; the next one turns it.
    if (_isCheck && std::fabs(_firstPos.x - position.x) > kAimThreshold) Activate();
}

void TouchController::Activate() {
    SetRaycaster(Raycaster, false);
    SetRaycaster(RaycasterMain, false);
    _isCheck = false;
    isTouch = true;
    if (MainLaser* gun = MainLaser::Single()) gun->OnLaser(false);
    _enable = true;
    Invoke(&TouchController::OffLearn, kLearnSeconds);
}

void TouchController::DeActivate() {
    // Without this test, a call while idle would switch on ray casters that a window had turned
    // off.
    if (!_enable) return;
    _isCheck = false;
    isTouch = false;
    if (MainLaser* gun = MainLaser::Single()) gun->OffLaser(false);
    _enable = false;
    // Drops the OffLearn call that Activate scheduled, if it is still pending.
    CancelInvoke();
    SetRaycaster(Raycaster, true);
    SetRaycaster(RaycasterMain, true);
}

void TouchController::OffLearn() { LearnController::Single()->OffLearn(); }

}  // namespace rb::game
