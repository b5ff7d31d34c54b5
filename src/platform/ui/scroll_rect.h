#pragma once
// ScrollRect: a scroll view. Its content (a RectTransform, a direct child of the viewport) slides
// inside the viewport (a RectTransform, by default the scroll view's own) when the finger drags
// it, along the axes that are switched on.
//
// normalizedPosition (per axis, 0..1): 0 shows the content's left (bottom) end, 1 its right (top)
// end. Setting it moves the content at once and stops any glide. When the content is not larger
// than the viewport on an axis, the position reads 0 or 1 by which side it overhangs, and setting
// it does nothing on that axis.
//
// Movement: Clamped keeps the content's edges from entering the viewport; Elastic lets them in
// while dragging and springs back (elasticity seconds) afterwards; Unrestricted lets it go
// anywhere. With inertia, a released drag glides on and slows by decelerationRate per second.
// Drags start after the EventSystem's drag threshold, so a tap on a button inside the view stays
// a tap. Work per frame: none while the view is at rest (a few version numbers compared).
//
// onValueChanged(normalizedPosition) runs in LateUpdate of every frame in which the content
// moved or changed size relative to the viewport, whoever moved it (finger, glide, code, tween).
#include "platform/core/object.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace rb {

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The visible area; nullptr: the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds > 0 ? seconds : 0.01f; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float r) { deceleration_ = Clamp01(r); }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return NormalizedAxis(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
    float verticalNormalizedPosition() const { return NormalizedAxis(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // The viewport's rectangle and the content's bounds, both in viewport units.
    Rect viewBounds() const;
    Rect contentBounds() const;

    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(int axis, float v);
    // How far the content (moved by delta) must shift back so that its edges stay outside the view.
    Vec2 CalculateOffset(Vec2 delta) const;
    Vec2 contentPosition() const;
    void SetContentPosition(Vec2 p);
    bool PointerInViewport(Vec2 screen, Vec2& local) const;

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 velocity_;
    Vec2 prevPosition_;
    bool havePrev_ = false;
    Rect prevContent_, prevView_;

    // contentBounds() is asked several times a frame and costs two world transforms and an
    // inverse; it is kept until the content or the viewport moves (their transformVersion, which
    // a new parent up either chain changes too) or their rectangles or the content's pivot
    // change. A rectangle changed or an object moved in the tree anywhere (layoutVersion,
    // hierarchyVersion) makes it compare those rectangles bit for bit: changes elsewhere in the
    // interface leave the kept bounds standing.
    struct BoundsKey {
        const RectTransform* content = nullptr;
        const RectTransform* view = nullptr;
        uint64_t contentPose = 0, viewPose = 0;
        uint64_t layout = 0, tree = 0;  // when the rectangles below were read
        uint32_t contentRect[4] = {}, viewRect[4] = {}, contentPivot[2] = {};
        bool operator==(const BoundsKey&) const = default;
    };
    static BoundsKey BoundsKeyNow(const RectTransform* c, const RectTransform* v);
    // True when `kept` still describes c and v; after a change elsewhere it takes the new
    // layout and tree versions, so that the next look is two comparisons again.
    static bool Holds(BoundsKey& kept, const RectTransform* c, const RectTransform* v);
    static Rect ComputeContentBounds(const RectTransform* c, const RectTransform* v);
    mutable BoundsKey boundsKey_;
    mutable Rect bounds_;

    // At rest (no finger, no glide, no spring) LateUpdate has nothing to do until the content or
    // the viewport moves, their rectangles change or the scroll settings do.
    struct RestKey {
        BoundsKey bounds;
        bool horizontal = false, vertical = false;
        MovementType movement = MovementType::Unrestricted;
        bool operator==(const RestKey&) const = default;
    };
    RestKey RestKeyNow() const;
    // The settings part of `kept` is today's and its bounds hold.
    bool RestHolds(RestKey& kept, const RectTransform* c, const RectTransform* v) const;
    RestKey rest_;
    bool resting_ = false;

    // A frame that changed nothing although something pulled or pushed the content: a spring
    // whose last step is too small to move a float (0.0007 units at a position of -540), or a
    // glide whose velocity no longer moves it. The same inputs bit for bit (keys, velocity,
    // frame time, spring and glide settings) give the same nothing the next frame, so such a
    // frame is skipped until any of them changes.
    struct IdleKey {
        RestKey rest;
        uint32_t velocityX = 0, velocityY = 0, dt = 0, elasticity = 0, deceleration = 0;
        bool inertia = false;
        bool operator==(const IdleKey&) const = default;
    };
    IdleKey IdleKeyNow(const RestKey& rest, float dt) const;
    IdleKey idle_;
    bool idling_ = false;
};

}  // namespace rb
