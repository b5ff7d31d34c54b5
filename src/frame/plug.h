#pragma once
// Plug<R(Args...)>: a static operation that callers reach without including its owner, for an
// owner that is built later in the scene than its callers, or whose header would close an
// include cycle. An owner the caller can include is called directly instead, so that
// go-to-definition lands on code rather than on a fallback.
//
// A caller calls the plug like the operation itself. Until the owner installs its
// implementation, the plug runs its fallback, which does the neutral thing stated where the plug
// is declared (nothing, false, the normal value). Plugs are emptied at every launch along with
// the other statics, so an owner installs its plugs whenever it builds its part of a scene
// (its InstallPlugs() function, called from the scene builder and from tests that need it).
//
//   static inline Plug<float()> SpeedSlider{[] { return 100.0f; }};   // declared in frame/shared_*.h
//   shared::SpeedController::SpeedSlider();                            // caller (meteors/)
//   shared::SpeedController::SpeedSlider.Set([] { return SpeedController::Single()->Value(); });  // owner
#include <utility>

#include "platform/core/statics.h"

namespace rb::game {

template <class Signature>
class Plug;

template <class R, class... Args>
class Plug<R(Args...)> {
public:
    using Fn = R (*)(Args...);

    explicit Plug(Fn fallback) : fallback_(fallback) {
        Statics::Register([](void* self) { static_cast<Plug*>(self)->fn_ = nullptr; }, this);
    }
    Plug(const Plug&) = delete;
    Plug& operator=(const Plug&) = delete;

    void Set(Fn fn) { fn_ = fn; }
    void Clear() { fn_ = nullptr; }
    bool IsSet() const { return fn_ != nullptr; }

    R operator()(Args... args) const { return (fn_ ? fn_ : fallback_)(std::forward<Args>(args)...); }

private:
    Fn fn_ = nullptr;
    Fn fallback_;
};

}  // namespace rb::game
