#pragma once
// VeskPool: the game's way to take objects from pools and hand them back.
//
//   GameObject* rock = VeskPool::Spawn(&rockTemplate, {x, y, 0}, 0);
//   ...
//   VeskPool::Despawn(rock);
//
// Spawning a template that no enabled pool copies makes a pool on demand: a root object named
// "Pool (<template name>)" with a default VeskPoolGameObject. `Links` remembers which pool each
// copy spawned through here came from, so handing it back is one table lookup.
//
// Despawning an object that no pool lists as spawned (never pooled, or already parked) destroys
// it. An already parked copy then leaves a dead record behind, which the next Spawn skips.
//
// Pointers returned are valid for the current frame; keep an rb::Ref to hold on to a copy.
// Main thread only. `Links` is emptied at every launch.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "pool/clone_links.h"
#include "pool/vesk_pool_game_object.h"

namespace VeskPoolObject {

class VeskPool {
public:
    VeskPool() = delete;

    // Copy handle -> pool handle, for every copy out in the scene that was spawned here.
    static CloneLinks Links;

    // Empty template: logs the error "Attempting to spawn a null prefab" and returns nullptr.
    // nullptr also when the pool is at its limit without Recycle.
    static rb::GameObject* Spawn(const rb::Template* tmpl);
    static rb::GameObject* Spawn(const rb::Template* tmpl, rb::GameObject* parent);
    static rb::GameObject* Spawn(const rb::Template* tmpl, rb::Vec3 position, float rotation);
    static rb::GameObject* Spawn(const rb::Template* tmpl, rb::Vec3 position, float rotation,
                                 rb::GameObject* parent);

    // Typed forms: spawn the template, then return the copy's own component of class T
    // (nullptr if nothing was spawned or the copy has none).
    template <class T>
    static T* Spawn(const rb::Template* tmpl) { return ComponentOf<T>(Spawn(tmpl, {}, 0, nullptr)); }
    template <class T>
    static T* Spawn(const rb::Template* tmpl, rb::Vec3 position, float rotation) {
        return ComponentOf<T>(Spawn(tmpl, position, rotation, nullptr));
    }
    template <class T>
    static T* Spawn(const rb::Template* tmpl, rb::Vec3 position, float rotation, rb::GameObject* parent) {
        return ComponentOf<T>(Spawn(tmpl, position, rotation, parent));
    }

    // Null object: logs the warning "You're attempting to despawn a null gameObject".
    static void Despawn(rb::GameObject* obj);
    // Despawns the component's object; a null component is silently ignored.
    static void Despawn(rb::Component* component);

    // Parks every spawned copy of every enabled pool, the last enabled pool first, then empties
    // Links.
    static void DespawnAll();

private:
    template <class T>
    static T* ComponentOf(rb::GameObject* obj) { return obj ? obj->GetComponent<T>() : nullptr; }
};

}  // namespace VeskPoolObject
