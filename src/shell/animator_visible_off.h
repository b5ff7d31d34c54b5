#pragma once
// AnimatorVisibleOff: switches its object's animator off shortly after the object leaves every
// camera's view, and back on (at speed 1) as soon as it is seen again, so nobody pays for
// animations nobody sees. A TimeDelay under 0.1 s is raised to 0.2 s when first activated; at 0
// or below the animator would go off at once. Nothing is seen until something draws: without a
// window the animator goes off after the delay and stays off.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/animator.h"

namespace rb::game {

class AnimatorVisibleOff : public Component {
public:
    static constexpr float kDefaultDelay = 0.2f;
    static constexpr float kMinDelay = 0.1f;
    // Only the picture changes: no reason to test the renderers for this while nothing draws.
    static constexpr bool kSeenForDrawingOnly = true;

    // The animator; found on the same object when first activated if not set.
    Ref<Animator> _cache;
    // Seconds between leaving the view and the animator going off.
    float TimeDelay = kDefaultDelay;

    void DisableAnimator();

    void Start() override;
    void OnBecameInvisible() override;
    void OnBecameVisible() override;
};

}  // namespace rb::game
