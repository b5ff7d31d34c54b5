#pragma once
// MonoSingleton<T>: the base of every scene-wide manager. One instance per concrete class,
// found in the scene or created bare on first access:
//
//   class SoundController : public MonoSingleton<SoundController> {
//   public:
//       static constexpr const char* kName = "SoundController";  // name of a created object
//   };
//   SoundController::Single()->PlaySound(...);
//
// Lookup (Instance and Single are the same), when the cache is empty:
//   1. the first component of class T that is enabled on an active object;
//   2. else the first component of class T anywhere, inactive objects included (roots in order,
//      each with its children depth-first);
//   3. else a new root object named T::kName with a new T on it (fields at their defaults).
// The result is cached as a weak reference: a destroyed instance reads as empty and the next
// access looks again. The cache is reset at every launch.
//
// Destroy handler: a subclass that overrides OnDestroy does its own clean-up first and calls
// MonoSingleton<T>::OnDestroy() last. Destroying any component of class T also destroys the
// cached instance if it is still alive (the component, not its object), and empties the cache.
//
// Needs a current Engine; main thread only.
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"

namespace rb::game {

template <class T>
class MonoSingleton : public Component {
public:
    static T* Instance() {
        if (T* cached = s_Instance.Get().Get()) return cached;
        Scene& scene = CurrentScene();
        T* found = scene.FindObjectOfType<T>();
        // The first of all of them, in the same order, without collecting them (a first use
        // mid-play allocates nothing).
        if (!found) found = scene.FindObjectOfType<T>(/*includeInactive=*/true);
        if (!found) found = scene.CreateObject(T::kName)->template AddComponent<T>();
        s_Instance = Ref<T>(found);
        return found;
    }
    static T* Single() { return Instance(); }

    // The cached instance without any lookup (nullptr when none is cached or it was destroyed).
    static T* Cached() { return s_Instance.Get().Get(); }

protected:
    void OnDestroy() override {
        if (T* cached = s_Instance.Get().Get()) CurrentScene().Destroy(static_cast<Component*>(cached));
        s_Instance = Ref<T>{};
    }

private:
    static inline StaticValue<Ref<T>> s_Instance{Ref<T>{}};
};

}  // namespace rb::game
