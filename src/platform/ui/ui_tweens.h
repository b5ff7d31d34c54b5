#pragma once
// Tween shortcuts for interface widgets, on the tween engine's generic To().
//
// The widget is each tween's target: tw::Kill(widget) stops its tweens, and a destroyed widget's
// tweens are dropped without touching it. Durations in seconds; the engine's default ease and
// clock apply unless the returned handle changes them.
//
//   tw::Fade(window->group, 1, 0.2f).OnComplete([g = window->group] { g->SetInteractable(true); });
//   tw::FillAmount(timerIcon, 1, pauseSeconds).SetEase(Ease::Linear);
//   tw::SliderValue(speedSlider, 100, 1.75f);
//   tw::HorizontalNormalizedPosition(scroll, 0, 0.2f);
#include <cmath>

#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"

namespace rb::tw {

// A graphic's alpha (its colour's; the tint is left to its widget).
inline Tween Fade(Graphic* g, float alpha, float seconds) {
    if (!g) return {};
    return To(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, seconds);
}

// A fade group's alpha.
inline Tween Fade(CanvasGroup* g, float alpha, float seconds) {
    if (!g) return {};
    return To(g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, seconds);
}

// A graphic's whole colour, alpha included.
inline Tween ColorTo(Graphic* g, Color to, float seconds) {
    if (!g) return {};
    return To(g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, seconds);
}

// An image's fill amount (0..1).
inline Tween FillAmount(Image* img, float to, float seconds) {
    if (!img) return {};
    return To(img, [img] { return img->fillAmount(); }, [img](float f) { img->SetFillAmount(f); }, to, seconds);
}

// A slider's value; onValueChanged runs on every frame that changes it, as when dragged.
inline Tween SliderValue(Slider* s, float to, float seconds, bool snapping = false) {
    if (!s) return {};
    return To(s, [s] { return s->value(); },
              [s, snapping](float v) { s->SetValue(snapping ? std::round(v) : v); }, to, seconds);
}

// A scroll view's normalized position, both axes or one.
inline Tween NormalizedPosition(ScrollRect* s, Vec2 to, float seconds) {
    if (!s) return {};
    return To(s, [s] { return s->normalizedPosition(); }, [s](Vec2 p) { s->SetNormalizedPosition(p); }, to, seconds);
}
inline Tween HorizontalNormalizedPosition(ScrollRect* s, float to, float seconds) {
    if (!s) return {};
    return To(s, [s] { return s->horizontalNormalizedPosition(); },
              [s](float v) { s->SetHorizontalNormalizedPosition(v); }, to, seconds);
}
inline Tween VerticalNormalizedPosition(ScrollRect* s, float to, float seconds) {
    if (!s) return {};
    return To(s, [s] { return s->verticalNormalizedPosition(); },
              [s](float v) { s->SetVerticalNormalizedPosition(v); }, to, seconds);
}

// A rectangle's anchored position and size.
inline Tween AnchorPos(RectTransform* rt, Vec2 to, float seconds) {
    if (!rt) return {};
    return To(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vec2 p) { rt->SetAnchoredPosition(p); }, to, seconds);
}
inline Tween SizeDelta(RectTransform* rt, Vec2 to, float seconds) {
    if (!rt) return {};
    return To(rt, [rt] { return rt->sizeDelta(); }, [rt](Vec2 s) { rt->SetSizeDelta(s); }, to, seconds);
}

}  // namespace rb::tw
