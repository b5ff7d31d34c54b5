#pragma once
// The walk over a canvas tree that drawing and pointer rays share, and the draw list the window
// backend reads each frame.
//
// Order: depth first in hierarchy order, parents before children, later siblings over earlier
// ones (drawing order: what is visited later is on top). Inactive objects and their subtrees are
// skipped. Fade groups and masks are combined on the way down, so a frame costs one pass over the
// active interface and nothing else.
//
// Backend use, per frame:
//   canvases: Canvas::GetActiveCanvases(list);
//   for each canvas: items.clear(); CollectDrawItems(*canvas, items); draw items in order.
// Both vectors are kept by the backend between frames; nothing allocates once they have grown.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace rb {

class Canvas;
class Graphic;
class GameObject;

struct UiNode {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Affine2 localToScreen;  // the graphic's local units to screen pixels (origin bottom-left)
    Rect rect;              // the graphic's RectTransform rectangle, local units
    float groupAlpha = 1;   // product of the fade groups above
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
    int depth = 0;
};

class UiVisitor {
public:
    virtual void Visit(const UiNode& node) = 0;
    // True when no node clipped to `clip` (or to a part of it) can matter to this visitor: the
    // walk then skips what the mask holds, counting its graphics for the depths only.
    virtual bool IgnoresClip(const Rect& /*clip*/) const { return false; }
protected:
    ~UiVisitor() = default;
};

// Visits every enabled graphic (with a RectTransform) under `root`, in drawing order.
void WalkCanvas(Canvas& root, UiVisitor& visitor);

struct UiDrawItem {
    Graphic* graphic = nullptr;  // graphic->kind() tells Image from Text; valid this frame
    Affine2 localToScreen;
    Rect rect;
    Color color;  // color * tint, alpha times the fade groups'
    bool clipped = false;
    Rect clip;
    int depth = 0;
};

// Appends the visible graphics of `root` (drawn alpha above 0) in drawing order.
void CollectDrawItems(Canvas& root, std::vector<UiDrawItem>& out);

}  // namespace rb
