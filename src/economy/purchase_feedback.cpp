#include "economy/purchase_feedback.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {

void PurchaseFeedback::Bought() {
    ++bought_;
    // A pulse from its own size: an earlier one finishes first, so the value always comes back.
    if (GameObject* value = Value.Get()) {
        tw::Complete(value);
        tw::PunchScale(value, {kPulse, kPulse, 0}, kPulseSeconds, 6, 0.5f);
    }
    for (int k = 0; k < kSparks; ++k) {
        Image* spark = Sparks[static_cast<std::size_t>(k)].Get();
        if (!spark) continue;
        RectTransform* rt = spark->rectTransform();
        tw::Kill(rt);
        tw::Kill(spark);
        const float angle = 3.14159265f * (0.15f + 0.7f * static_cast<float>(k) / (kSparks - 1));  // a fan upward
        spark->gameObject().SetActive(true);
        rt->SetAnchoredPosition(SparkFrom);
        spark->SetColor(spark->color().WithAlpha(1));
        tw::AnchorPos(rt, SparkFrom + Vec2{std::cos(angle) * SparkReach, std::sin(angle) * SparkReach}, kSparkSeconds);
        tw::Fade(spark, 0, kSparkSeconds).OnComplete([ref = Ref<Image>(spark)] {
            if (Image* done = ref.Get()) done->gameObject().SetActive(false);
        });
    }
}

void PurchaseFeedback::Refused() {
    ++refused_;
    Text* price = Price.Get();
    if (!price) return;
    // Red at once, back to its own colour; the alpha (dimmed while it cannot be afforded) is
    // left to whoever fades it, whose tweens are the label's (this one is the component's).
    tw::Kill(this, true);
    const Color own = price->color();
    tw::To(
        this, [] { return 0.0f; },
        [ref = Ref<Text>(price), own](float t) {
            if (Text* p = ref.Get())
                p->SetColor(Color{kFlashColor.r + (own.r - kFlashColor.r) * t, kFlashColor.g + (own.g - kFlashColor.g) * t,
                                  kFlashColor.b + (own.b - kFlashColor.b) * t, p->color().a});
        },
        1.0f, kFlashSeconds);
}

}  // namespace rb::game
