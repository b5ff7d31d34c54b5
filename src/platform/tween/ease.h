#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// gives 0 at t = 0 and 1 at t = 1; the Back and Elastic families overshoot in between.
#include <cstdint>

namespace rb {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Shape parameters of the Back and Elastic families; the other curves ignore them.
struct EaseParams {
    float overshoot = 1.70158f;  // Back: how far the curve swings past its ends (0: none)
    float amplitude = 1.0f;      // Elastic: peak height, at least 1
    float period = 0.0f;         // Elastic: length of one swing in t; 0 picks 0.3 (0.45 for InOut)
};

// t outside [0, 1] is clamped first, so a caller never gets a curve's extrapolation.
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

// "OutQuad", for logs and tests.
const char* EaseName(Ease ease);

}  // namespace rb
