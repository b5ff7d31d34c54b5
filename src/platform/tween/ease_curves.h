#pragma once
// Internal to the tween engine: the easing curves as inline code (see ease.h for what they are).
#include <cmath>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace rb::detail {
namespace curves {

inline float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// One decaying sine swing, rising toward t = 1 (the In form); the Out and InOut forms mirror it.
inline float InElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float a = amplitude, s;
    if (a < 1) {
        a = 1;
        s = period / 4;
    } else {
        s = period / (2 * kPi) * std::asin(1 / a);
    }
    const float u = t - 1;
    return -(a * std::exp2(10 * u) * std::sin((u - s) * (2 * kPi) / period));
}

inline float PowIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
inline float PowOut(float t, int n) { return 1 - PowIn(1 - t, n); }
inline float PowInOut(float t, int n) {
    return t < 0.5f ? PowIn(2 * t, n) / 2 : 1 - PowIn(2 - 2 * t, n) / 2;
}

}  // namespace curves

// The curves themselves, inline so the tween engine's per-frame path compiles them in; every
// caller, EvaluateEase included, goes through this one definition and gets the same bits.
[[gnu::always_inline]] inline float EaseCurve(Ease ease, float t, const EaseParams& p) {
    using namespace curves;
    if (!(t > 0)) t = 0;  // NaN too
    if (t > 1) t = 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return PowIn(t, 2);
        case Ease::OutQuad: return PowOut(t, 2);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        // The exponential curves are pinned at their ends: 2^-10 is not quite 0.
        case Ease::InExpo: return t <= 0 ? 0 : (t >= 1 ? 1 : std::exp2(10 * t - 10));
        case Ease::OutExpo: return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::exp2(-10 * t));
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack: {
            const float s = p.overshoot;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = p.overshoot, u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            const float s = p.overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((s + 1) * u - s) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic: return InElastic(t, p.amplitude, p.period > 0 ? p.period : 0.3f);
        case Ease::OutElastic: return 1 - InElastic(1 - t, p.amplitude, p.period > 0 ? p.period : 0.3f);
        case Ease::InOutElastic: {
            const float period = p.period > 0 ? p.period : 0.45f;
            // Each half is the In curve squeezed into half the time, so the period halves too.
            if (t < 0.5f) return InElastic(2 * t, p.amplitude, period) / 2;
            return 1 - InElastic(2 - 2 * t, p.amplitude, period) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

}  // namespace rb::detail
