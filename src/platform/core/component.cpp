/*
 * Decides whether a component counts as active, and has the scene enable or disable it when its
 * flag changes.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rb {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyPending_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!gameObject_) return;
    Scene& scene = gameObject_->scene();
    // The flag is already stored at this point; only the hooks are skipped.
    if (scene.HooksSuspended(*gameObject_)) return;
    if (on) {
        if (gameObject_->activeInHierarchy() && awoken_ && !live_) scene.EnableComponent(*this);
    } else if (live_) {
        scene.DisableComponent(*this);
    }
}

}  // namespace rb
