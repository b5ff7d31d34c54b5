#pragma once
// VeskPoolGameObject: one pool, a component that owns the copies of one template.
//
// A copy is always in exactly one of three states:
//   spawned  in the spawned list (oldest first), active, wherever its spawner put it;
//   parked   in the parked list (most recently parked last), inactive, under the pool's object;
//   gone     destroyed; a record of it may linger in a list until a Spawn or DespawnAll drops it.
//
// Lifecycle: on first activation (Awake) the pool preloads `Preload` parked copies; while it is
// enabled it is listed in `Instances`, in order of enabling. A disabled pool is invisible to
// FindPoolByTemplate and FindPoolByClone, so spawning its template through VeskPool makes a
// second pool.
//
// `Persist` asks the pool to outlive scene changes. The game has one scene for the whole run,
// so the flag is kept for the scene data and has nothing more to do.
//
// The pool, its lists and `Instances` hold weak references only; the scene owns every object.
// `Template` must outlive the pool (templates are scene data, alive for the whole run).
//
// No allocation when a parked copy is spawned or a spawned one parked: both lists keep room for
// every copy the pool has ever made.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"

namespace VeskPoolObject {

class VeskPoolPoolable;

class VeskPoolGameObject : public rb::Component {
public:
    // The record of one copy. A copy's pose and parent live on its GameObject, so the record
    // needs no separate placement handle.
    struct Clone {
        rb::Ref<rb::GameObject> SceneObject;
        rb::Ref<VeskPoolPoolable> Poolable;  // filled on request
        // The cached component, or the copy's own one (stored back); nullptr if it has none.
        VeskPoolPoolable* GetOrCachePoolable();
    };

    // Every enabled pool, in order of enabling. Emptied at every launch.
    static rb::StaticValue<std::vector<rb::Ref<VeskPoolGameObject>>> Instances;

    // --- settings (the defaults are those of a pool made on demand) ---
    const rb::Template* Template = nullptr;
    int32_t Preload = 0;   // parked copies made on first activation
    int32_t Capacity = 0;  // limit on spawned plus parked copies; 0 or less: none
    bool Recycle = false;  // at the limit, hand out the oldest spawned copy again
    bool Persist = false;  // see the note at the top
    bool Stamp = false;    // copies are named "<template> <n>", n counting from 0

    int32_t Spawned() const { return Count(_spawnedClones); }
    int32_t Despawned() const { return Count(_despawnedClones); }
    int32_t Total() const { return Spawned() + Despawned(); }

    // The last enabled pool copying tmpl, or nullptr.
    static VeskPoolGameObject* FindPoolByTemplate(const rb::Template* tmpl);
    // The last enabled pool that has obj among its spawned copies (parked ones are not looked
    // at), or nullptr.
    static VeskPoolGameObject* FindPoolByClone(const rb::GameObject* obj);

    // A copy at the given local pose under parent (nullptr: the scene root), active: the last
    // parked one, else a new one, else at the limit the oldest spawned one (with Recycle) or
    // nullptr (without). nullptr without a template or when the builder makes nothing.
    rb::GameObject* Spawn(rb::Vec3 position, float rotation, rb::GameObject* parent);
    // Parks obj if it is one of this pool's spawned copies; does not touch VeskPool::Links.
    void Despawn(rb::GameObject* obj);
    // Parks every spawned copy, the newest first; does not touch VeskPool::Links.
    void DespawnAll();
    // Moves obj from the spawned to the parked list, under the pool's object, inactive.
    // Nothing if obj is not among the spawned copies.
    void DespawnNow(rb::GameObject* obj);

    // The copy at index of each list, or nullptr outside it.
    rb::GameObject* GetSpawned(int32_t index) const;
    rb::GameObject* GetDespawned(int32_t index) const;

    // One more parked copy (made at zero pose, then parked). Nothing without a template.
    void PreloadOneMore();
    // Parked copies until Total reaches Preload.
    void PreloadAll();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static int32_t Count(const std::vector<Clone>& list);
    rb::GameObject* CreateClone(rb::Vec3 position, float rotation, rb::GameObject* parent);
    void SpawnClone(const Clone& clone, rb::Vec3 position, float rotation, rb::GameObject* parent);
    void ReserveFor(std::size_t copies);

    std::vector<Clone> _spawnedClones;
    std::vector<Clone> _despawnedClones;
};

}  // namespace VeskPoolObject
