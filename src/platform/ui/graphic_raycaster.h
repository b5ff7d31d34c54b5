#pragma once
// GraphicRaycaster: finds the graphics of its canvas under a screen point. It sits on a root
// canvas's object; the EventSystem asks every enabled one (top canvas first), and game code may
// ask one directly, whether it is enabled or not, e.g. to see what a touch landed on:
//
//   results.clear();
//   ped.position = touchPosition;
//   raycaster->Raycast(ped, results);
//   for (const rb::RaycastResult& r : results)
//       if (r.gameObject->CompareTag("NoControll")) ...
//
// A graphic is hit when it is enabled on an active object, is a raycastTarget, no fade group above
// it has blocksRaycasts off, the point is inside its rectangle (as drawn, rotation and scale
// included) and inside every RectMask2D above it. Fade groups' alpha and interactable do not
// matter here. Results are appended, top-most first; a reserved vector allocates nothing.
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_event.h"

namespace rb {

class Canvas;

class GraphicRaycaster final : public Component {
public:
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) const;
    void Raycast(const PointerEvent& e, std::vector<RaycastResult>& results) const { Raycast(e.position, results); }
    // The canvas on this object (nullptr if there is none: then nothing is ever hit).
    Canvas* canvas() const;
};

}  // namespace rb
