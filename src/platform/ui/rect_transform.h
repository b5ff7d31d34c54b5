#pragma once
// RectTransform: the interface rectangle of a UI object: anchors, pivot, anchored position and
// size, relative to the rectangle of its parent.
//
// Units are canvas units: for a screen canvas, pixels of the reference resolution (1080 x 1920);
// for a world canvas, world units. y is up.
//
// The object's local position stays the one source of truth for where it is: anchoredPosition is
// read from it and written to it, so a tween of the local position, a pool placing a spawned icon
// or a game script moving the object all agree with the rectangle. What the rectangle adds is the
// parent-relative rule. When a rectangle changes size or pivot, its children are moved so that
// they keep their anchored positions (and stretched children their margins), as they would on a
// phone whose screen has another shape. The parent's rectangle is the parent object's
// RectTransform; an object without one counts as a zero-size rectangle at its origin.
//
// The local rectangle (rect()) has its pivot at the object's origin:
//   size       = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect.min   = -pivot * size
//   position   = parent rect min + parentSize * Lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// Defaults: anchors and pivot (0.5, 0.5), size 100 x 100.
//
// Setting anchors or the pivot keeps anchoredPosition and sizeDelta (the rectangle may move);
// the offsets are the edges relative to the anchors: offsetMin = anchoredPosition - sizeDelta *
// pivot, offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_parts.h"

namespace rb {

class Canvas;
class Scene;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform();
    ~RectTransform() override;

    // A new object under parent with a RectTransform (the way to make any UI object).
    static RectTransform* Create(Scene& scene, std::string_view name, GameObject* parent = nullptr);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    Vec2 offsetMin() const { return anchoredPosition() - Scale(sizeDelta_, pivot_); }
    Vec2 offsetMax() const { return anchoredPosition() + Scale(sizeDelta_, Vec2{1, 1} - pivot_); }

    void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Makes the rectangle `size` wide (or high) with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Shortcuts for the common builder case: point anchors at `anchor`, pivot, position and size.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 size);
    // Stretch to the parent's rectangle with the given margins (left, bottom) and (right, top).
    void Stretch(Vec2 minMargin = {}, Vec2 maxMargin = {});

    Vec2 size() const {
        Refresh();
        return cachedSize_;
    }
    // The rectangle in local units, pivot at the origin.
    Rect rect() const {
        const Vec2 s = size();
        const Vec2 lo = -Scale(pivot_, s);
        return {lo.x, lo.y, s.x, s.y};
    }
    // The parent's rectangle size and pivot (zero size if the parent has no RectTransform).
    Vec2 parentSize() const;
    RectTransform* parentRect() const;

    // --- where it is on the canvas and on screen ---
    // The nearest canvas above (or on) this object, and the root canvas of that (both cached:
    // found again after a canvas is made or destroyed or the tree changes).
    Canvas* canvas() const;
    Canvas* rootCanvas() const;
    // The rectangle's bounds in the units of its root canvas (the canvas's local space, origin at
    // the canvas's pivot).
    Rect RectInCanvas() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Local units to screen pixels (origin bottom-left), through the root canvas.
    Affine2 LocalToScreen() const;
    // The bounds in screen pixels.
    Rect ScreenRect() const;
    // A screen point in local units; false if there is no canvas to map it.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

    // Grows whenever any rectangle's anchors, pivot or size changes, or a rectangle or canvas is
    // made or destroyed. Together with GameObject::hierarchyVersion() and the objects'
    // transformVersion() it tells layouts and scroll views that nothing they read has changed.
    static uint64_t layoutVersion() { return rectsVersion_; }

    // The interface components of this object, for the canvas walk (ui_parts.h).
    const UiParts& uiParts() const {
        if (parts_.stamp != UiParts::version()) parts_.Collect(gameObject());
        return parts_;
    }

private:
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 SizeFor(Vec2 parentSize) const { return Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_; }
    Vec2 parentPivot() const;
    // The parent's rectangle changed from (oldSize, oldPivot): keep our anchored position.
    void ParentChanged(Vec2 oldSize, Vec2 oldPivot);
    // Our rectangle changed from (oldSize, oldPivot): tell the children.
    void NotifyChildren(Vec2 oldSize, Vec2 oldPivot);

    // The size and the parent's rectangle are cached. A size depends on this rectangle's anchors
    // and size and on every parent's, so any change to any rectangle (or a rectangle made or
    // destroyed, or an object moved in the tree) makes every cache stale at once; in a steady
    // frame none of that happens, and size() is two comparisons instead of a walk up the parents
    // with a component lookup at each step.
    // Both are asked for many times a frame: the check is inline, the work is not.
    void Refresh() const {
        if (cachedRects_ != rectsVersion_ || cachedTree_ != GameObject::hierarchyVersion()) Recompute();
    }
    void Recompute() const;
    void RefreshCanvas() const;
    static void RectsChanged() { ++rectsVersion_; }
    friend class Canvas;  // a canvas made or destroyed changes what rectangles map through

    static inline uint64_t rectsVersion_ = 1;
    mutable uint64_t cachedRects_ = 0;
    mutable uint64_t cachedTree_ = 0;
    mutable Vec2 cachedSize_{};
    mutable const RectTransform* cachedParent_ = nullptr;
    // canvas() walks up the parents with a component lookup at each step; LocalToScreen needs it
    // for every hit test and screen rectangle, so it is kept until a canvas is made or destroyed
    // or the tree changes.
    mutable uint64_t canvasVersion_ = 0;
    mutable uint64_t canvasTree_ = 0;
    mutable Canvas* cachedCanvas_ = nullptr;
    mutable Canvas* cachedRoot_ = nullptr;
    mutable UiParts parts_;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace rb
