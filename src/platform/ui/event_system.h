#pragma once
// EventSystem: routes touches to the interface. It is the UI input switch: the game deactivates
// its object (named "EventSystem") while windows animate or an advert plays, and while it is
// inactive (or disabled) no widget receives anything. Presses in progress when it goes off are
// released without a click. Touches that began while it was off are ignored until they lift.
//
// Every frame (its Update, after the input stage), for each touch of Input:
//   Began   rays through every enabled GraphicRaycaster of the root canvases, top canvas first;
//           the top-most hit is the pressed target:
//           - OnPointerDown goes to the first object, from the hit upwards, with a down handler;
//             that object (or else the first with a click handler) holds the press;
//           - the first object with a drag handler is the drag target; it gets
//             OnInitializePotentialDrag.
//   Moved   once the finger has moved pixelDragThreshold (10 px) from the press, or at once if the
//           drag target cleared useDragThreshold: OnBeginDrag, then OnDrag on every move. When
//           the drag target is not the pressed object, the press is released (OnPointerUp) and
//           will not click: dragging a scroll view that holds buttons does not press them.
//   Ended   OnPointerUp to the pressed object; OnPointerClick if the finger is released over
//           that same object (its click handler is the hit's); OnEndDrag if dragging.
//   Canceled like Ended, without the click.
// Handlers receive events only when enabled on an active object. Game code that wants to know
// what a touch hits asks a GraphicRaycaster itself (graphic_raycaster.h) or RaycastAll.
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event.h"

namespace rb {

class Canvas;

class EventSystem final : public Component {
public:
    // The most recently enabled EventSystem that is still enabled and active, or nullptr.
    static EventSystem* current();
    // Is some pointer over a UI graphic that catches rays? Uses the current EventSystem and the
    // touches of this frame (or the mouse position when there is no touch). False when there is
    // no current EventSystem, i.e. while UI input is switched off.
    static bool IsPointerOverUI();
    // The same for one finger (fingerId), or for the mouse position with -1.
    bool IsPointerOverGameObject(int fingerId = -1);

    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px < 0 ? 0 : px; }

    // Every enabled raycaster of the active root canvases, top-most first overall.
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        bool active = false;
        PointerEvent ev;
        Handle press, drag;
    };
    Pointer* Find(int fingerId);
    Pointer* Claim(int fingerId);
    void Press(Pointer& p, const Touch& t);
    void Move(Pointer& p, const Touch& t);
    void Release(Pointer& p, const Touch& t, bool canceled);
    void ReleaseAll();
    void Refresh(Pointer& p);
    // The top-most hit (what RaycastAll would list first), or an empty result: the canvases are
    // asked top first and the ones under the first canvas that is hit are not walked.
    RaycastResult RaycastTop(Vec2 screenPoint);

    std::array<Pointer, Input::kMaxTouches> pointers_{};
    std::vector<RaycastResult> hits_;
    std::vector<Canvas*> canvases_;
    float dragThreshold_ = 10;
};

}  // namespace rb
