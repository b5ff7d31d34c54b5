#include "pool/vesk_pool.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace VeskPoolObject {

using rb::GameObject;

CloneLinks VeskPool::Links;

namespace {
[[maybe_unused]] const bool kLinksReset = (rb::Statics::Register([](void* links) { static_cast<CloneLinks*>(links)->Clear(); },
                                                &VeskPool::Links),
                          true);
}  // namespace

GameObject* VeskPool::Spawn(const rb::Template* tmpl) { return Spawn(tmpl, {}, 0, nullptr); }

GameObject* VeskPool::Spawn(const rb::Template* tmpl, GameObject* parent) { return Spawn(tmpl, {}, 0, parent); }

GameObject* VeskPool::Spawn(const rb::Template* tmpl, rb::Vec3 position, float rotation) {
    return Spawn(tmpl, position, rotation, nullptr);
}

GameObject* VeskPool::Spawn(const rb::Template* tmpl, rb::Vec3 position, float rotation, GameObject* parent) {
    if (!tmpl) {
        rb::Log::Error("Attempting to spawn a null prefab");
        return nullptr;
    }
    VeskPoolGameObject* pool = VeskPoolGameObject::FindPoolByTemplate(tmpl);
    if (!pool) {
        GameObject* holder = rb::CurrentScene().CreateObject("Pool (" + tmpl->name + ")");
        // Enabled (and listed) inside AddComponent, before the template is set: a pool made on
        // demand therefore preloads nothing.
        pool = holder->AddComponent<VeskPoolGameObject>();
        pool->Template = tmpl;
    }
    GameObject* copy = pool->Spawn(position, rotation, parent);
    if (!copy) return nullptr;
    // A recycled copy may still be linked (to this pool, or to another one that parked and lost
    // it); overwriting covers both and keeps one entry per copy.
    Links.Set(copy->GetHandle(), pool->GetHandle());
    return copy;
}

void VeskPool::Despawn(GameObject* obj) {
    if (!obj) {
        rb::Log::Warning("You're attempting to despawn a null gameObject");
        return;
    }
    VeskPoolGameObject* pool = nullptr;
    if (const rb::Handle* linked = Links.Find(obj->GetHandle())) {
        pool = static_cast<VeskPoolGameObject*>(rb::Object::Resolve(*linked));
        Links.Erase(obj->GetHandle());
    }
    // A pool destroyed since it spawned the copy cannot take it back; look for another.
    if (!pool) pool = VeskPoolGameObject::FindPoolByClone(obj);
    if (!pool) {
        rb::Destroy(obj);
        return;
    }
    pool->DespawnNow(obj);
}

void VeskPool::Despawn(rb::Component* component) {
    if (component) Despawn(component->owner());
}

void VeskPool::DespawnAll() {
    const auto& pools = VeskPoolGameObject::Instances.Get();
    // By index and checked every round: a disable reaction may enable or disable a pool.
    for (std::size_t i = pools.size(); i-- > 0;)
        if (i < pools.size())
            if (VeskPoolGameObject* pool = pools[i].Get()) pool->DespawnAll();
    Links.Clear();
}

}  // namespace VeskPoolObject
