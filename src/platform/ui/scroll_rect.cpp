/*
 * Moves a content rectangle inside a viewport by finger, glide or spring, and reports its position
 * as a fraction per axis. The drag handlers place the content directly, while LateUpdate measures
 * its speed during a drag and, after release, carries it on or pulls it back. Both ask
 * CalculateOffset how far an edge has come into the view, which rests on contentBounds, the
 * content's box in viewport units. Keys made of versions, rectangles and settings let LateUpdate
 * return early when its inputs repeat.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/engine.h"

namespace rb {
namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an edge pulled `overStretch` past the view is drawn, for a rubber-band feel.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize: a pull of 100 in a view of 100
    // gives 1 - 1/1.55, so the edge is drawn about 35.5 in.
    const float k = 1 - 1 / ((std::fabs(overStretch) * 0.55f / viewSize) + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x). From 0 towards 100 at rest, with smoothTime and dt both 0.1, x is 2
    // and e about 0.147, so the step lands near 55.9 with a velocity near 588.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides are true when a rising step passes the target, both false when a falling one
    // reaches or passes it. Clearing the velocity stops the spring from swinging on.
    if ((target - current > 0) == (out > target)) {  // overshot
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return owner() ? gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

// Reads through both pointers, so neither may be null. The rectangles are copied as raw bits to be
// compared exactly.
ScrollRect::BoundsKey ScrollRect::BoundsKeyNow(const RectTransform* c, const RectTransform* v) {
    BoundsKey k;
    k.content = c;
    k.view = v;
    k.contentPose = c->gameObject().transformVersion();
    k.viewPose = v->gameObject().transformVersion();
    k.layout = RectTransform::layoutVersion();
    k.tree = GameObject::hierarchyVersion();
    const Rect cr = c->rect(), vr = v->rect();
    const Vec2 pivot = c->pivot();
    std::memcpy(k.contentRect, &cr, sizeof k.contentRect);
    std::memcpy(k.viewRect, &vr, sizeof k.viewRect);
    std::memcpy(k.contentPivot, &pivot, sizeof k.contentPivot);
    return k;
}

bool ScrollRect::Holds(BoundsKey& kept, const RectTransform* c, const RectTransform* v) {
    if (kept.content != c || kept.view != v) return false;
    // The pointers already match here, and with one of them null there is no pose or rectangle to
    // compare.
    if (!c || !v) return true;
    if (kept.contentPose != c->gameObject().transformVersion() || kept.viewPose != v->gameObject().transformVersion())
        return false;
    const uint64_t layout = RectTransform::layoutVersion(), tree = GameObject::hierarchyVersion();
    if (kept.layout == layout && kept.tree == tree) return true;
    const BoundsKey now = BoundsKeyNow(c, v);
    if (std::memcmp(now.contentRect, kept.contentRect, sizeof now.contentRect) != 0 ||
        std::memcmp(now.viewRect, kept.viewRect, sizeof now.viewRect) != 0 ||
        std::memcmp(now.contentPivot, kept.contentPivot, sizeof now.contentPivot) != 0)
        return false;
    // The rectangles proved equal, so only the versions are renewed; without this each later call
    // would read and compare the rectangles again.
    kept.layout = layout;
    kept.tree = tree;
    return true;
}

Rect ScrollRect::contentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    if (!Holds(boundsKey_, c, v)) {
        bounds_ = ComputeContentBounds(c, v);
        boundsKey_ = BoundsKeyNow(c, v);
    }
    return bounds_;
}

Rect ScrollRect::ComputeContentBounds(const RectTransform* c, const RectTransform* v) {
    const Affine2 toView = v->gameObject().WorldToLocal() * c->gameObject().LocalToWorld();
    const Rect r = c->rect();
    // All four corners are needed: once the content is rotated against the view, any of them may
    // be the outermost.
    const Vec2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : corners) {
        const Vec3 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    Rect b = Rect::MinMax(lo, hi);
    // Content smaller than the view is treated as view-sized around its pivot, so that it rests
    // where its pivot says instead of sliding freely inside the view.
    const Rect view = v->rect();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = axis == 0 ? view.width - b.width : view.height - b.height;
        if (excess <= 0) continue;
        // With a view 100 wide and content 60 wide the excess is 40. Pivot 0 leaves the left edge
        // and widens to the right, pivot 1 moves the left edge by -40 so the right edge stays, and
        // pivot 0.5 adds 20 on each side.
        const float shift = excess * (At(c->pivot(), axis) - 0.5f);
        if (axis == 0) b = {b.x - shift - excess * 0.5f, b.y, view.width, b.height};
        else b = {b.x, b.y - shift - excess * 0.5f, b.width, view.height};
    }
    return b;
}

float ScrollRect::NormalizedAxis(int axis) const {
    const Rect view = viewBounds(), c = contentBounds();
    const float vs = axis == 0 ? view.width : view.height;
    const float cs = axis == 0 ? c.width : c.height;
    const float vmin = axis == 0 ? view.x : view.y;
    const float cmin = axis == 0 ? c.x : c.y;
    // Also keeps the division below from meeting a zero or negative divisor.
    if (cs <= vs) return vmin > cmin ? 1.0f : 0.0f;
    return (vmin - cmin) / (cs - vs);
}

void ScrollRect::SetNormalizedAxis(int axis, float v) {
    // The self-comparison turns away NaN, which would otherwise end up in the content's position.
    if (!content_ || !(v == v)) return;
    const Rect view = viewBounds(), c = contentBounds();
    const float hidden = axis == 0 ? c.width - view.width : c.height - view.height;
    if (hidden <= 0) return;
    // The inverse of NormalizedAxis. For a view from 0 to 100 and content 300 wide, v = 0.25 gives
    // hidden 200 and a left edge at -50, which reads back as 50 / 200. Values outside 0..1 are not
    // clamped.
    const float targetMin = (axis == 0 ? view.x : view.y) - v * hidden;
    const float move = targetMin - (axis == 0 ? c.x : c.y);
    Vec2 p = contentPosition();
    At(p, axis) += move;
    Vec3 lp = content_->gameObject().localPosition();
    // Written straight to the transform instead of through SetContentPosition, so code can move an
    // axis that is switched off for the finger.
    content_->gameObject().SetLocalPosition({p.x, p.y, lp.z});
    At(velocity_, axis) = 0;
}

Vec2 ScrollRect::normalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}

Vec2 ScrollRect::contentPosition() const {
    RectTransform* c = content_.Get();
    return c ? c->gameObject().localPosition().xy() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* c = content_.Get();
    if (!c) return;
    const Vec3 lp = c->gameObject().localPosition();
    // An axis that is switched off does not move, whatever the finger does.
    if (!horizontal_) p.x = lp.x;
    if (!vertical_) p.y = lp.y;
    if (p.x != lp.x || p.y != lp.y) c->gameObject().SetLocalPosition({p.x, p.y, lp.z});
}

// The low edge is tested first, and the high edge only if that one is in order. A view from 0 to
// 100 with content from -250 to 50 gives +50, the shift that closes the gap on the right.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    const Rect view = viewBounds(), c = contentBounds();
    if (horizontal_) {
        const float lo = c.x + delta.x, hi = c.xMax() + delta.x;
        if (lo > view.x) offset.x = view.x - lo;
        else if (hi < view.xMax()) offset.x = view.xMax() - hi;
    }
    if (vertical_) {
        const float lo = c.y + delta.y, hi = c.yMax() + delta.y;
        if (lo > view.y) offset.y = view.y - lo;
        else if (hi < view.yMax()) offset.y = view.yMax() - hi;
    }
    return offset;
}

bool ScrollRect::PointerInViewport(Vec2 screen, Vec2& local) const {
    RectTransform* v = viewport();
    return v && v->ScreenToLocal(screen, local);
}

// Stops a running glide before a drag begins, so the content halts even if the finger never
// crosses the threshold.
void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEvent& e) {
    if (!isActiveAndEnabled() || !content_) return;
    // Measured from the press, not from where the drag threshold was crossed, so the content
    // stays under the finger and a fast flick does not lose its first move.
    Vec2 local;
    if (!PointerInViewport(e.pressPosition, local)) return;
    pointerStart_ = local;
    // Taken together with pointerStart_: OnDrag works from this pair, not from the previous move,
    // so rounding and edge corrections do not add up.
    contentStart_ = contentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vec2 local;
    if (!PointerInViewport(e.position, local)) return;
    Vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so the wanted position must be passed as a
    // difference from the current one.
    const Vec2 offset = CalculateOffset(position - contentPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const Rect view = viewBounds();
        // The offset has already put the edge back on the view's border; this lets part of the
        // pull through again. An offset of -100 in a view of 100 leaves the content about 35.5
        // past the border.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

// The velocity is kept, since LateUpdate starts the glide from it.
void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

ScrollRect::RestKey ScrollRect::RestKeyNow() const {
    const RectTransform* c = content_.Get();
    const RectTransform* v = viewport();
    RestKey k;
    // BoundsKeyNow needs both rectangles. With one missing, the pointers alone form the key, so
    // assigning it later makes the key differ.
    if (c && v) k.bounds = BoundsKeyNow(c, v);
    else k.bounds.content = c, k.bounds.view = v;
    k.horizontal = horizontal_;
    k.vertical = vertical_;
    k.movement = movement_;
    return k;
}

ScrollRect::IdleKey ScrollRect::IdleKeyNow(const RestKey& rest, float dt) const {
    IdleKey k;
    k.rest = rest;
    // Bit patterns make the comparison exact: a NaN equals itself, while 0 and -0 count as
    // different.
    k.velocityX = std::bit_cast<uint32_t>(velocity_.x);
    k.velocityY = std::bit_cast<uint32_t>(velocity_.y);
    k.dt = std::bit_cast<uint32_t>(dt);
    k.elasticity = std::bit_cast<uint32_t>(elasticity_);
    k.deceleration = std::bit_cast<uint32_t>(deceleration_);
    k.inertia = inertia_;
    return k;
}

bool ScrollRect::RestHolds(RestKey& kept, const RectTransform* c, const RectTransform* v) const {
    return kept.horizontal == horizontal_ && kept.vertical == vertical_ && kept.movement == movement_ &&
           Holds(kept.bounds, c, v);
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    const RectTransform* shown = content_.Get();
    const RectTransform* port = viewport();
    if (resting_ && !dragging_ && velocity_ == Vec2{} && RestHolds(rest_, shown, port)) return;
    resting_ = false;
    const float dt = Time::unscaledDeltaTime();
    if (idling_ && !dragging_) {
        // Built on the stored rest part, so this comparison covers only speed, frame time and
        // motion settings. RestHolds checks the rest part separately, because it accepts version
        // changes made elsewhere.
        IdleKey now = IdleKeyNow(idle_.rest, dt);
        if (now == idle_ && RestHolds(idle_.rest, shown, port)) return;
    }
    idling_ = false;
    // Both keys are taken before anything moves, to be compared with the state at the end of the
    // frame.
    const RestKey start = RestKeyNow();
    const IdleKey idle = IdleKeyNow(start, dt);
    Vec2 offset = CalculateOffset({});
    // Nothing pulls the content and nothing moves it: unless something changes, the next frame
    // would find the same and do nothing either.
    const bool still = !dragging_ && offset == Vec2{} && velocity_ == Vec2{};
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
        Vec2 pos = contentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity_, axis);
            if (movement_ == MovementType::Elastic && At(offset, axis) != 0) {
                // The target is the position at which the edge meets the view's border again.
                At(pos, axis) = SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), v, elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // Raising to dt makes the slowing independent of the frame rate: at 0.135, a speed
                // of 1000 falls to about 367 after half a second and 135 after one. Speeds below 1
                // are cut to zero so that the glide ends.
                v *= std::pow(deceleration_, dt);
                if (std::fabs(v) < 1) v = 0;
                At(pos, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movement_ == MovementType::Clamped) {
            // Checked again at the new position, since this frame's glide may have carried an edge
            // into the view. An axis that was pushed back loses its speed.
            offset = CalculateOffset(pos - contentPosition());
            pos += offset;
            if (offset.x != 0) velocity_.x = 0;
            if (offset.y != 0) velocity_.y = 0;
        }
        SetContentPosition(pos);
    }
    const Vec2 now = contentPosition();
    // Must run before prevPosition_ is renewed below. The weight is about 0.17 at 60 frames a
    // second and reaches 1 from a tenth of a second, so one uneven move does not decide the glide
    // alone.
    if (dragging_ && inertia_ && dt > 0) velocity_ = Vec2::Lerp(velocity_, (now - prevPosition_) / dt, std::min(1.0f, dt * 10));

    const Rect view = viewBounds(), c = contentBounds();
    const bool changed = !havePrev_ || now != prevPosition_ || !(view == prevView_) || !(c == prevContent_);
    if (changed) {
        // The first pass only records the state and does not notify.
        const bool notify = havePrev_;
        prevPosition_ = now;
        prevView_ = view;
        prevContent_ = c;
        havePrev_ = true;
        // Called after the new state is stored, so a move made by a listener shows up as a change
        // in the next frame.
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
    // A listener may have moved the content: then this is not a rest.
    if (still && velocity_ == Vec2{} && RestKeyNow() == start) {
        rest_ = start;
        resting_ = true;
    } else if (!dragging_ && !changed && IdleKeyNow(RestKeyNow(), dt) == idle) {
        // Something still pulls or pushes, but the inputs at the end of the frame equal those at
        // its start, so repeating the step would give the same result.
        idle_ = idle;
        idling_ = true;
    }
}

}  // namespace rb
