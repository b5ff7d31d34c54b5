#pragma once
// ArrowScrollController: the arrows of the sideways panel along the bottom (the upgrades at its
// left end, the timed boosts at its right end). An arrow shows while there is more to see on its
// side; a press scrolls one step (with the step of 1, to that end). While the player is busy
// aiming, the panel slides to its other end on its own from time to time: 150 s after a switch
// to the right, 300 s after one to the left, each done only at a moment the player aims (looked
// at every 2 s once due). Using a side (buying an upgrade: left; a granted boost or the auto-
// mining switch: right) while the panel is taken to be at the other end restarts the wait.
//
// Positions are the scroll view's horizontal normalised position: 0 the left end, 1 the right.
// A content that fits the panel switches the arrows, CheckPosition, ResetScroll and
// ResetScrollPosition off (Enable false); the automatic switch still runs. A scene singleton.
#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {
class RectTransform;
class ScrollRect;
}  // namespace rb

namespace rb::game {

class ArrowScrollController : public MonoSingleton<ArrowScrollController> {
public:
    static constexpr const char* kName = "ArrowScrollController";
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kRetrySeconds = 2;

    // --- scene values ---
    Ref<ScrollRect> Scroll;
    Ref<GameObject> ArrowLeft, ArrowRight;
    // Markers at the left and right ends of the panel's content.
    Ref<GameObject> LeftShow, RightShow;

    bool Enable = true;

    void ChangePosition(bool isLeft);
    void CheckPosition();
    void ArrowClick(bool isLeft);
    void ResetScroll(bool toLeft);
    void ResetScrollPosition(bool toLeft);
    // The scroll view's position-changed notification.
    void OnScrolled(Vec2 position);

    // --- for tests ---
    bool isLeftSide() const { return _isLeftSide; }
    float oldPos() const { return _oldPos; }
    float scrollStep() const { return _scrollStep; }
    void SetWaits(float toLeft, float toRight) { _timeToMoveLeft = toLeft, _timeToMoveRight = toRight; }

    void Start() override;

private:
    void MoveToSide();
    void ScheduleNextSwitch();
    void SlideTo(float position);
    // Where a marker is across the camera's view: below 0 left of it, above 1 right of it.
    static bool ViewportX(GameObject* marker, float& x);

    Ref<RectTransform> _rect;
    float _scrollStep = 1;
    bool _isLeftSide = false;
    float _timeToMoveLeft = 150;
    float _timeToMoveRight = 300;
    float _oldPos = -10;
};

}  // namespace rb::game
