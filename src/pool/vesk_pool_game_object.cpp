#include "pool/vesk_pool_game_object.h"

#include <algorithm>
#include <limits>
#include <string>

#include "pool/vesk_pool_poolable.h"

namespace VeskPoolObject {

using rb::GameObject;

rb::StaticValue<std::vector<rb::Ref<VeskPoolGameObject>>> VeskPoolGameObject::Instances{{}};

namespace {
// A copy still usable for play. One destroyed this frame still resolves until the frame ends,
// but handing it out would give the spawner an object that vanishes under it.
GameObject* Live(const rb::Ref<GameObject>& ref) {
    GameObject* g = ref.Get();
    return g && !g->destroyPending() ? g : nullptr;
}
}  // namespace

VeskPoolPoolable* VeskPoolGameObject::Clone::GetOrCachePoolable() {
    if (VeskPoolPoolable* p = Poolable.Get()) return p;
    GameObject* g = SceneObject.Get();
    if (!g) return nullptr;
    VeskPoolPoolable* p = g->GetComponent<VeskPoolPoolable>();
    Poolable = p;
    return p;
}

int32_t VeskPoolGameObject::Count(const std::vector<Clone>& list) {
    constexpr std::size_t kMax = std::numeric_limits<int32_t>::max() / 2;  // Total must fit too
    return static_cast<int32_t>(std::min(list.size(), kMax));
}

VeskPoolGameObject* VeskPoolGameObject::FindPoolByTemplate(const rb::Template* tmpl) {
    const auto& pools = Instances.Get();
    for (std::size_t i = pools.size(); i-- > 0;)
        if (VeskPoolGameObject* pool = pools[i].Get(); pool && pool->Template == tmpl) return pool;
    return nullptr;
}

VeskPoolGameObject* VeskPoolGameObject::FindPoolByClone(const GameObject* obj) {
    if (!obj) return nullptr;
    const rb::Handle h = obj->GetHandle();
    const auto& pools = Instances.Get();
    for (std::size_t i = pools.size(); i-- > 0;) {
        VeskPoolGameObject* pool = pools[i].Get();
        if (!pool) continue;
        const auto& out = pool->_spawnedClones;
        for (std::size_t j = out.size(); j-- > 0;)
            if (out[j].SceneObject.GetHandle() == h) return pool;
    }
    return nullptr;
}

GameObject* VeskPoolGameObject::Spawn(rb::Vec3 position, float rotation, GameObject* parent) {
    if (!Template) return nullptr;

    while (!_despawnedClones.empty()) {
        Clone clone = _despawnedClones.back();
        _despawnedClones.pop_back();
        if (GameObject* obj = Live(clone.SceneObject)) {
            SpawnClone(clone, position, rotation, parent);
            return obj;
        }
    }

    if (Capacity > 0 && Total() >= Capacity) {
        if (!Recycle) return nullptr;
        // A copy destroyed while out would otherwise be recycled as a dead object; dropping its
        // record may also free a place under the limit.
        while (!_spawnedClones.empty() && !Live(_spawnedClones.front().SceneObject))
            _spawnedClones.erase(_spawnedClones.begin());
        if (Total() >= Capacity) {
            if (_spawnedClones.empty()) return nullptr;
            Clone oldest = _spawnedClones.front();
            _spawnedClones.erase(_spawnedClones.begin());
            GameObject* obj = oldest.SceneObject.Get();
            // Off and on again, so the copy's disable and enable reactions run as for a fresh one.
            obj->SetActive(false);
            SpawnClone(oldest, position, rotation, parent);
            return obj;
        }
    }

    GameObject* obj = CreateClone(position, rotation, parent);
    if (obj) _spawnedClones.push_back({obj, {}});
    return obj;
}

void VeskPoolGameObject::SpawnClone(const Clone& clone, rb::Vec3 position, float rotation, GameObject* parent) {
    // Listed before it wakes, so an enable reaction that despawns it at once finds it.
    _spawnedClones.push_back(clone);
    GameObject* obj = clone.SceneObject.Get();
    obj->SetLocalPosition(position);
    obj->SetLocalRotation(rotation);
    obj->SetParent(parent, false);
    obj->SetActive(true);
}

GameObject* VeskPoolGameObject::CreateClone(rb::Vec3 position, float rotation, GameObject* parent) {
    const int32_t number = Total();
    GameObject* obj = gameObject().scene().Instantiate(*Template, position, rotation, parent);
    if (!obj) return nullptr;
    if (Stamp) obj->SetName(Template->name + " " + std::to_string(number));
    else obj->SetName(Template->name);
    ReserveFor(static_cast<std::size_t>(Total()) + 1);
    return obj;
}

void VeskPoolGameObject::ReserveFor(std::size_t copies) {
    // Either list may come to hold every copy; with room for all of them, moving copies between
    // the lists never allocates.
    for (auto* list : {&_spawnedClones, &_despawnedClones})
        if (list->capacity() < copies) list->reserve(std::max({copies, list->capacity() * 2, std::size_t{8}}));
}

void VeskPoolGameObject::Despawn(GameObject* obj) {
    if (obj) DespawnNow(obj);
}

void VeskPoolGameObject::DespawnNow(GameObject* obj) {
    // A copy is listed at most once, so the search order does not change the result. Closing in
    // from both ends finds the common cases at once: the newest copy handed back (a label that
    // popped up and went) and the oldest (meteors leave roughly in the order they came).
    const rb::Handle h = obj->GetHandle();
    std::size_t lo = 0, hi = _spawnedClones.size(), found = hi;
    while (lo < hi) {
        if (_spawnedClones[hi - 1].SceneObject.GetHandle() == h) { found = hi - 1; break; }
        if (--hi == lo) break;
        if (_spawnedClones[lo].SceneObject.GetHandle() == h) { found = lo; break; }
        ++lo;
    }
    if (found == _spawnedClones.size()) return;
    Clone clone = _spawnedClones[found];
    _spawnedClones.erase(_spawnedClones.begin() + static_cast<std::ptrdiff_t>(found));
    _despawnedClones.push_back(clone);
    obj->SetParent(&gameObject(), false);
    obj->SetActive(false);
}

void VeskPoolGameObject::DespawnAll() {
    // One walk from the newest down. A disable reaction may change the list under us, so every
    // index is checked again; a copy spawned by such a reaction stays out.
    for (std::size_t i = _spawnedClones.size(); i-- > 0;) {
        if (i >= _spawnedClones.size()) continue;
        if (GameObject* obj = Live(_spawnedClones[i].SceneObject)) DespawnNow(obj);
        else _spawnedClones.erase(_spawnedClones.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

GameObject* VeskPoolGameObject::GetSpawned(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _spawnedClones.size()) return nullptr;
    return _spawnedClones[static_cast<std::size_t>(index)].SceneObject.Get();
}

GameObject* VeskPoolGameObject::GetDespawned(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _despawnedClones.size()) return nullptr;
    return _despawnedClones[static_cast<std::size_t>(index)].SceneObject.Get();
}

void VeskPoolGameObject::PreloadOneMore() {
    if (!Template) return;
    GameObject* obj = CreateClone({}, 0, nullptr);
    if (!obj) return;
    _despawnedClones.push_back({obj, {}});
    obj->SetActive(false);
    obj->SetParent(&gameObject(), false);
}

void VeskPoolGameObject::PreloadAll() {
    if (Preload <= 0 || !Template) return;
    for (int32_t n = Preload - Total(); n > 0; --n) PreloadOneMore();
}

void VeskPoolGameObject::Awake() {
    PreloadAll();
    // Persist: one scene for the whole run, nothing to do (see the header).
}

void VeskPoolGameObject::OnEnable() { Instances->push_back(this); }

void VeskPoolGameObject::OnDisable() {
    auto& pools = Instances.Get();
    const rb::Handle h = GetHandle();
    for (std::size_t i = pools.size(); i-- > 0;)
        if (pools[i].GetHandle() == h) {
            pools.erase(pools.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

}  // namespace VeskPoolObject
