/*
 * Turns each frame's pointer and touch readings into move, swipe and touch events. Tick raises the
 * move first, then SwipeStep passes the first finger's motion to SwipeTest, and last the touch
 * count is compared with _isTouch to report a press or a lift. firstPressPos ties the steps
 * together: SwipeTest measures nothing while it is (0, 0).
 */
#include "guns/control_manager.h"

#include "frame/safety_action.h"
#include "frame/update_manager.h"
#include "platform/input/input.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

namespace rb::game {

void ControlManager::Awake() { UpdateManager::UpdateThis.Add(this, &ControlManager::Tick); }

void ControlManager::OnDestroy() {
    UpdateManager::UpdateThis.Remove(this, &ControlManager::Tick);
    // The events are static and outlive this object, so their subscribers have to be dropped by
    // hand.
    IsSwipe.Clear();
    IsTouch.Clear();
    IsMove.Clear();
    MonoSingleton<ControlManager>::OnDestroy();
}

void ControlManager::ResetControl() { firstPressPos = Input::mousePosition(); }

void ControlManager::Tick() {
    if (Input::GetKeyUp(Key::Back)) Services::device().MoveToBackground();
    if (!Enable) {
        // With no start point, a finger already down when input comes back on gives no swipe until
        // a new touch begins or ResetControl is called.
        firstPressPos = {};
        return;
    }
    SafetyAction::SafeInvoke(IsMove, Input::mousePosition());
    const int touches = Input::touchCount();
    if (touches > 0) SwipeStep();

    // A subscriber above may have switched input off; each raise checks again.
    const Vec2 p = Input::mousePosition();
    // _isTouch keeps its value while input is off, so a finger lifted meanwhile is reported in the
    // first enabled frame.
    if (_isTouch) {
        if (touches == 0) {
            _isTouch = false;
            if (Enable) SafetyAction::SafeInvoke(IsTouch, p, false);
        }
        return;
    }
    if (touches > 0) {
        _isTouch = true;
        if (Enable) SafetyAction::SafeInvoke(IsTouch, p, true);
    }
}

void ControlManager::SwipeStep() {
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            firstPressPos = Input::mousePosition();
            break;
        case TouchPhase::Moved:
            // The finger's speed; a move with no time behind it (never from the input layer) has none.
            _delta = touch.deltaTime > 0 ? touch.deltaPosition / touch.deltaTime : Vec2{};
            secondPressPos = touch.position;
            SwipeTest(_delta);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            _lastSwipe = ControlAction::tap;
            break;
        case TouchPhase::Stationary:
            break;
    }
}

void ControlManager::SwipeTest(Vec2 d) {
    if (firstPressPos == Vec2{}) return;
    currentSwipe = secondPressPos - firstPressPos;
    _normalSwipe = currentSwipe.Normalized();
    const float s = SensetiveSwipe;
    const float v = SensetiveSwipeDelta;
    // Within 30 degrees of the axis. A move of (30, 130) normalizes to about (0.22, 0.97):
    // vertical only, and an up swipe as 130 > 120. A 45-degree move has 0.71 on both axes and
    // gives none.
    const bool vertical = _normalSwipe.x > -0.5f && _normalSwipe.x < 0.5f;
    const bool horizontal = _normalSwipe.y > -0.5f && _normalSwipe.y < 0.5f;

    ControlAction dir = ControlAction::tap;
    if ((currentSwipe.y > s || d.y > v) && vertical) dir = ControlAction::upSwipe;
    else if ((currentSwipe.y < -s || d.y < -v) && vertical) dir = ControlAction::downSwipe;
    else if ((currentSwipe.x < -s || d.x < -v) && horizontal) dir = ControlAction::leftSwipe;
    else if ((currentSwipe.x > s || d.x > v) && horizontal) dir = ControlAction::rightSwipe;
    if (dir == ControlAction::tap) return;

    firstPressPos = Input::mousePosition();
    // _lastSwipe changes after the event, so a subscriber calling lastSwipe() still reads the
    // previous direction.
    if (dir != _lastSwipe) SafetyAction::SafeInvoke(IsSwipe, dir);
    _lastSwipe = dir;
}

}  // namespace rb::game
