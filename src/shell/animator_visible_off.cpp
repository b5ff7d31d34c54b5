/*
 * Turns the two visibility callbacks into a delayed switch-off and an immediate switch-on of the
 * animator.
 */
#include "shell/animator_visible_off.h"

#include "platform/core/game_object.h"

namespace rb::game {

void AnimatorVisibleOff::Start() {
    // 0.05 or a negative delay becomes 0.2; exactly 0.1 is kept.
    if (TimeDelay < kMinDelay) TimeDelay = kDefaultDelay;
    if (!_cache) _cache = gameObject().GetComponent<Animator>();
    // Nothing has been seen yet: as if it had just left the view.
    OnBecameInvisible();
}

void AnimatorVisibleOff::OnBecameInvisible() {
    if (!_cache) return;
    if (TimeDelay > 0) Invoke(&AnimatorVisibleOff::DisableAnimator, TimeDelay);
    else DisableAnimator();
}

void AnimatorVisibleOff::OnBecameVisible() {
    Animator* animator = _cache.Get();
    if (!animator) return;
    // Drops a switch-off still waiting from a short absence, which would otherwise stop the
    // animator in full view.
    CancelInvoke();
    animator->SetEnabled(true);
    animator->SetSpeed(1);
}

void AnimatorVisibleOff::DisableAnimator() {
    if (Animator* animator = _cache.Get()) animator->SetEnabled(false);
}

}  // namespace rb::game
