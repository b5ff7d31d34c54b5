#pragma once
// Component: a behaviour attached to a GameObject.
//
// Lifecycle hooks, and exactly when the engine calls them:
//   Awake()        once, the first time the object is active in the hierarchy (right away if it
//                  is active when the component is added; for templates, after the builder has
//                  finished the whole hierarchy).
//   OnEnable()     after Awake, and every time the component becomes enabled while its object is
//                  active in the hierarchy (SetActive, enabled = true).
//   Start()        once, just before the first Update of the frame in which the component is
//                  first enabled (or the next frame, if it was enabled after the update stage).
//   FixedUpdate()  every fixed step, before the physics step.
//   Update()       every frame, after input.
//   LateUpdate()   every frame, after scheduled calls and tweens.
//   OnDisable()    when it stops being enabled-and-active, and before OnDestroy.
//   OnDestroy()    at the end of the frame in which Destroy was called (only if it was awoken).
//   OnBecameVisible()/OnBecameInvisible()   when a renderer on its object enters or leaves the
//                  camera's view (the visibility stage, after LateUpdate).
//   OnTriggerEnter(other)/OnTriggerExit(other)   trigger contacts, after each physics step.
//   OnApplicationPause(paused), OnApplicationQuit()   from the platform.
// The per-frame hooks run only for components whose class overrides them, enabled and active:
// a component that does not override Update costs nothing per frame.
//
// Scheduled calls (Invoke, InvokeRepeating) run on the game clock whether or not the component is
// enabled or its object active, as the engine the game was written for does; they are dropped
// when the component is destroyed. CancelInvoke() drops all of this component's pending calls.
#include <type_traits>

#include "platform/core/object.h"
#include "platform/core/type_key.h"

namespace rb {

class GameObject;
class Collider2D;
class Engine;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    GameObject* owner() const { return gameObject_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called; the component goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Scheduled calls by method, on the game clock.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds);
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds);
    // Like Invoke, but on the real (unscaled) clock: a wait that ignores time scale and pauses.
    template <class T>
    void InvokeRealtime(void (T::*method)(), float delaySeconds);
    void CancelInvoke();
    template <class T>
    void CancelInvoke(void (T::*method)());
    template <class T>
    bool IsInvoking(void (T::*method)()) const;
    bool IsInvoking() const;

    // This component as a T, or nullptr: a pointer comparison when T is a final class (nothing
    // derives from it), dynamic_cast otherwise. For walks that sort components by kind.
    template <class T>
    T* As();

    // Which per-frame hooks the concrete class overrides; set by AddComponent<T>.
    struct HookMask {
        bool update = false, lateUpdate = false, fixedUpdate = false;
        // Overrides OnBecameVisible or OnBecameInvisible, and not only to change what is drawn:
        // a class whose handlers touch nothing but the picture (an animation switched off out of
        // view) says so with `static constexpr bool kSeenForDrawingOnly = true;`, and while
        // nothing draws its renderers are not tested for its sake (see VisibilitySystem). Its
        // handlers still run once something draws.
        bool visibility = false;
    };

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;           // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    HookMask hooks_;
    const void* exactType_ = nullptr;  // TypeKeyOf<the class AddComponent made>
    int updateSlot_ = -1, lateSlot_ = -1, fixedSlot_ = -1, startSlot_ = -1;
};

template <class T>
T* Component::As() {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
        return exactType_ == TypeKeyOf<T>() ? static_cast<T*>(this) : nullptr;
    else
        return dynamic_cast<T*>(this);
}

// Compile-time check: does T override a per-frame hook?
template <class T>
Component::HookMask HooksOf() {
    Component::HookMask m;
    m.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    m.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    m.fixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    m.visibility = !std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                   !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;
    if constexpr (requires { T::kSeenForDrawingOnly; })
        if (T::kSeenForDrawingOnly) m.visibility = false;
    return m;
}

}  // namespace rb

#include "platform/core/scheduler.h"

namespace rb {
template <class T>
void Component::Invoke(void (T::*method)(), float delaySeconds) {
    Scheduler::Get().Schedule(static_cast<T*>(this), method, delaySeconds, -1.0f, Scheduler::Clock::Game);
}
template <class T>
void Component::InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatSeconds) {
    Scheduler::Get().Schedule(static_cast<T*>(this), method, delaySeconds, repeatSeconds, Scheduler::Clock::Game);
}
template <class T>
void Component::InvokeRealtime(void (T::*method)(), float delaySeconds) {
    Scheduler::Get().Schedule(static_cast<T*>(this), method, delaySeconds, -1.0f, Scheduler::Clock::Real);
}
inline void Component::CancelInvoke() { Scheduler::Get().CancelAll(this); }
template <class T>
void Component::CancelInvoke(void (T::*method)()) {
    Scheduler::Get().Cancel(this, MethodKey::Of(method));
}
template <class T>
bool Component::IsInvoking(void (T::*method)()) const {
    return Scheduler::Get().IsPending(this, MethodKey::Of(method));
}
inline bool Component::IsInvoking() const { return Scheduler::Get().IsPendingAny(this); }
}  // namespace rb
