/*
 * Passes curve evaluation on to detail::EaseCurve and finds a curve's name by table lookup.
 */
#include "platform/tween/ease.h"

#include "platform/tween/ease_curves.h"

namespace rb {

float EvaluateEase(Ease ease, float t, const EaseParams& p) { return detail::EaseCurve(ease, t, p); }

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must match Ease exactly.
    static const char* const kNames[] = {
        "Linear",
        "InSine", "OutSine", "InOutSine",
        "InQuad", "OutQuad", "InOutQuad",
        "InCubic", "OutCubic", "InOutCubic",
        "InQuart", "OutQuart", "InOutQuart",
        "InQuint", "OutQuint", "InOutQuint",
        "InExpo", "OutExpo", "InOutExpo",
        "InCirc", "OutCirc", "InOutCirc",
        "InBack", "OutBack", "InOutBack",
        "InElastic", "OutElastic", "InOutElastic",
        "InBounce", "OutBounce", "InOutBounce",
    };
    // Unsigned, so one upper check is enough: with 31 names, 30 gives "InOutBounce" and 31 gives
    // "?".
    const auto i = static_cast<unsigned>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace rb
