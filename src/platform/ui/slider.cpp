/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Code and
 * finger both end in Set, which clamps, compares, updates the visuals and then notifies.
 * TrackPointer turns a screen position into a fraction of the tracked area.
 */
#include "platform/ui/slider.h"

#include <cmath>

namespace rb {

float Slider::Clamped(float v) const {
    if (v != v) v = min_;
    v = Clamp(v, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping, so pushing further past an end does not notify again.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) { SetRange(v, max_); }
void Slider::SetMaxValue(float v) { SetRange(min_, v); }

void Slider::SetRange(float min, float max) {
    // A NaN bound leaves the whole range as it was.
    if (!(min == min) || !(max == max)) return;
    min_ = min;
    max_ = max < min ? min : max;
    if (wholeNumbers_) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Set(value_, true);
    // Set returns early when the value stays the same, yet its fraction may have moved: 5 goes
    // from 0.5 to 0.25 when the range grows from 0..10 to 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    SetRange(min_, max_);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (max_ - min_ <= 0) return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(min_, max_, Clamp01(t))); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = vertical() ? 1 : 0;
    const float t = normalizedValue();
    auto set = [axis](Vec2 v, float x) { (axis == 0 ? v.x : v.y) = x; return v; };
    if (RectTransform* f = fill_.Get()) {
        Vec2 lo = f->anchorMin(), hi = f->anchorMax();
        // At t = 0.25 the fill covers 0 to 0.25, or 0.75 to 1 when reversed.
        lo = set(lo, reversed() ? 1 - t : 0);
        hi = set(hi, reversed() ? 1 : t);
        f->SetAnchors(lo, hi);
    }
    if (RectTransform* h = handle_.Get()) {
        const float at = reversed() ? 1 - t : t;
        h->SetAnchors(set(h->anchorMin(), at), set(h->anchorMax(), at));
    }
}

void Slider::TrackPointer(const PointerEvent& e) {
    RectTransform* area = nullptr;
    // The parent is used because the fill itself changes size with the value.
    if (RectTransform* f = fill_.Get()) area = f->parentRect();
    if (!area)
        if (RectTransform* h = handle_.Get()) area = h->parentRect();
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    Vec2 local;
    if (!area->ScreenToLocal(e.position, local)) return;
    const Rect r = area->rect();
    const float span = vertical() ? r.height : r.width;
    if (span <= 0) return;
    float t = vertical() ? (local.y - r.y) / span : (local.x - r.x) / span;
    t = Clamp01(t);
    // Mirrors the fraction for reversed directions: a press a quarter of the way along gives 0.75.
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) TrackPointer(e);
}

void Slider::OnDrag(PointerEvent& e) {
    if (isActiveAndEnabled() && IsInteractable()) TrackPointer(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace rb
