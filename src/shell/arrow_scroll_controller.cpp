/*
 * Moves a horizontal scroll view between its ends and shows an arrow where content is hidden.
 * Presses and the timed switch both go through ArrowClick to SlideTo, while scroll notifications
 * only refresh the arrows. One pending MoveToSide call carries the timing, and _isLeftSide holds
 * the direction of its next slide.
 */
#include "shell/arrow_scroll_controller.h"

#include "frame/constant.h"
#include "guns/touch_controller.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {

void ArrowScrollController::Start() {
    ScrollRect* scroll = Scroll.Get();
    _rect = scroll ? scroll->owner()->GetComponent<RectTransform>() : nullptr;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    // The row sizes itself to its panels at the end of a frame; this is the first look at it.
    if (LayoutGroup* layout = content ? content->owner()->GetComponent<LayoutGroup>() : nullptr) layout->Rebuild();
    // Runs after the rebuild, because the markers' places and the content's width depend on the
    // layout.
    CheckPosition();
    _scrollStep = 1;
    RectTransform* view = _rect.Get();
    if (scroll && view && content && view->rect().width >= content->rect().width) {
        scroll->SetHorizontalNormalizedPosition(0.5f);
        scroll->SetHorizontal(false);
        if (GameObject* a = ArrowLeft.Get()) a->SetActive(false);
        if (GameObject* a = ArrowRight.Get()) a->SetActive(false);
        Enable = false;
    }
    // The first automatic slide therefore goes right.
    _isLeftSide = false;
    Invoke(&ArrowScrollController::MoveToSide, _timeToMoveLeft);
}

// Leaves x untouched when it returns false. Without a main camera it divides by the screen width:
// a marker at 1200 on a 1080 wide screen gives about 1.11, past the right edge.
bool ArrowScrollController::ViewportX(GameObject* marker, float& x) {
    auto* rt = marker ? marker->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    const Vec2 screen = rt->ScreenRect().center();
    if (Camera* camera = Constant::GetMainCamera()) {
        x = camera->ScreenToViewportPoint({screen.x, screen.y, 0}).x;
        return true;
    }
    const float w = static_cast<float>(Screen::width());
    if (w <= 0) return false;
    x = screen.x / w;
    return true;
}

// A missing marker hides its arrow, and so does one exactly on the edge. The && keeps x from being
// read unless ViewportX has set it.
void ArrowScrollController::CheckPosition() {
    if (!Enable) return;
    float x = 0;
    if (GameObject* arrow = ArrowLeft.Get()) arrow->SetActive(ViewportX(LeftShow.Get(), x) && x < 0);
    if (GameObject* arrow = ArrowRight.Get()) arrow->SetActive(ViewportX(RightShow.Get(), x) && x > 1);
}

void ArrowScrollController::OnScrolled(Vec2) { CheckPosition(); }

void ArrowScrollController::SlideTo(float position) {
    ScrollRect* scroll = Scroll.Get();
    if (!scroll) return;
    // Sideways dragging is off during the slide, so that it does not compete with the tween for
    // the position.
    scroll->SetHorizontal(false);
    tw::HorizontalNormalizedPosition(scroll, position, kSlideSeconds).OnComplete([scroll] { scroll->SetHorizontal(true); });
}

void ArrowScrollController::ArrowClick(bool isLeft) {
    ScrollRect* scroll = Scroll.Get();
    if (!scroll) return;
    // With the step of 1 any start reaches an end: 0.3 going right gives 1.3, cut to 1. The 0.1
    // margins also snap a near miss to the end.
    float p = scroll->horizontalNormalizedPosition() + (isLeft ? -_scrollStep : _scrollStep);
    if (p < 0.1f) p = 0;
    if (p > 0.9f) p = 1;
    SlideTo(p);
}

void ArrowScrollController::ScheduleNextSwitch() {
    Invoke(&ArrowScrollController::MoveToSide, _isLeftSide ? _timeToMoveLeft : _timeToMoveRight);
}

void ArrowScrollController::MoveToSide() {
    if (!TouchController::isTouch) {
        Invoke(&ArrowScrollController::MoveToSide, kRetrySeconds);
        return;
    }
    ArrowClick(_isLeftSide);
    // True after a slide to the right: the next one goes left.
    _isLeftSide = !_isLeftSide;
    ScheduleNextSwitch();
}

// Acts only if the next automatic slide would go to the side just used. It scrolls nothing; it
// turns the direction round and replaces the pending call, so that two never run side by side.
void ArrowScrollController::ChangePosition(bool isLeft) {
    if (_isLeftSide != isLeft) return;
    _isLeftSide = !_isLeftSide;
    CancelInvoke(&ArrowScrollController::MoveToSide);
    ScheduleNextSwitch();
}

void ArrowScrollController::ResetScrollPosition(bool toLeft) {
    ScrollRect* scroll = Scroll.Get();
    if (!Enable || !scroll) return;
    // Kept for ResetScroll, which starts its slide from here.
    _oldPos = scroll->horizontalNormalizedPosition();
    scroll->SetHorizontalNormalizedPosition(toLeft ? 0.0f : 1.0f);
}

void ArrowScrollController::ResetScroll(bool toLeft) {
    ScrollRect* scroll = Scroll.Get();
    if (!Enable || !scroll) return;
    // Values of -10 and below mean nothing is saved. A saved position is used once, then marked
    // spent with -20; without one the slide starts from the current position.
    if (_oldPos > -10) {
        scroll->SetHorizontalNormalizedPosition(_oldPos);
        _oldPos = -20;
    }
    SlideTo(toLeft ? 0.0f : 1.0f);
}

}  // namespace rb::game
