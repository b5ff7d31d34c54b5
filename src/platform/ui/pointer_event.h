#pragma once
// Pointer events of the interface and the handler interfaces components implement to get them.
//
// A component receives an event by deriving from the matching interface, e.g.
//   class ButtonHaptick : public rb::Component, public rb::IPointerDownHandler {
//       void OnPointerDown(rb::PointerEvent&) override { ... }
//   };
// The EventSystem sends each event to the first object, from the one hit upwards, that has an
// enabled handler for it, and there to every such handler on that object (a button and its
// press-feedback component both hear the press). See event_system.h for the sequence.
//
// Raw pointers in these records (objects, graphics) are valid for the frame they were made in:
// destruction is deferred to the end of the frame. Do not keep them across frames.
#include "platform/core/math.h"

namespace rb {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic hit
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it was found under
    int depth = 0;             // drawing order within that canvas (higher is on top)
    int sortingOrder = 0;      // of that canvas
    Vec2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEvent {
    int pointerId = 0;  // the touch's fingerId
    Vec2 position;      // screen pixels, origin bottom-left
    Vec2 delta;         // moved since the previous frame
    Vec2 pressPosition;
    float pressTime = 0;  // real seconds since start-up
    bool dragging = false;
    // A drag handler may clear this in OnInitializePotentialDrag to start dragging at the first
    // move (a slider), instead of after the drag threshold (a scroll view, so taps stay taps).
    bool useDragThreshold = true;
    // Still a click if released over the pressed object (false once a drag took over).
    bool eligibleForClick = false;
    GameObject* pointerPress = nullptr;  // the object that took the press
    GameObject* pointerDrag = nullptr;   // the object receiving drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEvent& e) = 0;
protected:
    ~IPointerDownHandler() = default;
};
class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEvent& e) = 0;
protected:
    ~IPointerUpHandler() = default;
};
class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEvent& e) = 0;
protected:
    ~IPointerClickHandler() = default;
};
class IInitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEvent& e) = 0;
protected:
    ~IInitializePotentialDragHandler() = default;
};
class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEvent& e) = 0;
protected:
    ~IBeginDragHandler() = default;
};
class IDragHandler {
public:
    virtual void OnDrag(PointerEvent& e) = 0;
protected:
    ~IDragHandler() = default;
};
class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEvent& e) = 0;
protected:
    ~IEndDragHandler() = default;
};

}  // namespace rb
