#pragma once
// GameObject: a named node of the scene with a tag, a physics layer, an active flag, a parent
// and children, a transform, and the components attached to it.
//
// Transform: local position (x, y, z), rotation about z in degrees, and scale, relative to the
// parent. World values are computed through the parent chain on request (the scene is shallow);
// the world matrix is kept in each object until something up its chain moves.
//
// Activation: an object is active in the hierarchy when it and all its parents are active.
// SetActive cascades OnEnable/OnDisable to the components of every descendant whose state changes,
// parents before children, components in the order they were added.
//
// Ownership: the Scene owns every GameObject; a GameObject owns its components. Destroy() is
// deferred to the end of the frame and takes the children with it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // --- identity ---
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_.assign(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    Scene& scene() const { return *scene_; }

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Destroy was called and the object goes at the end of this frame; Refs still resolve.
    bool destroyPending() const { return destroyPending_; }
    void SetActive(bool active);

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). With keepWorld the world pose is kept, otherwise
    // the local values are kept, which moves the object with its new parent.
    void SetParent(GameObject* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Makes room for n children up front, for parents that pooled copies come and go under, so
    // the first busy moment of play does not grow the list.
    void ReserveChildren(std::size_t n) { children_.reserve(n); }
    // A direct child by name, or a path "a/b/c" of names.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; TransformChanged(); }
    float localRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees) { localRotation_ = degrees; TransformChanged(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; TransformChanged(); }

    Vec3 position() const {
        if (!parent_) return localPosition_;
        uint64_t version = 0;
        return parent_->WorldMatrix(version).Apply(localPosition_);  // the parent's kept matrix, not a copy
    }
    void SetPosition(Vec3 world);
    // World degrees about z: the sum of the local rotations down the chain.
    float rotation() const { return worldDirty_ ? SumRotation() : worldRotation_; }
    void SetRotation(float worldDegrees);
    // The product of the local scales down the chain.
    Vec3 lossyScale() const { return worldDirty_ ? MultiplyScale() : worldScale_; }
    Affine2 LocalToWorld() const;
    // The same matrix, kept in the object until something up the chain moves; `version` gets
    // the transformVersion() it stands for.
    const Affine2& WorldMatrix(uint64_t& version) const {
        if (worldDirty_) RemakeWorldMatrix();
        version = worldCacheVersion_;
        return worldCache_;
    }
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 up() const;     // world direction of the local y axis
    Vec2 right() const;  // world direction of the local x axis
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    // Grows whenever this object's or a parent's pose (or the layer) changes; lets the physics
    // and the renderer skip objects that did not move. Computed up the parent chain on request,
    // so moving an object never touches its children.
    uint64_t transformVersion() const {
        if (!worldDirty_) return worldCacheVersion_;
        uint64_t v = transformStamp_;
        for (const GameObject* p = parent_; p; p = p->parent_) v = v > p->transformStamp_ ? v : p->transformStamp_;
        return v;
    }

    // Grows whenever any object of any scene gets another parent or is destroyed, or a component
    // is marked for destruction: caches that depend on the shape of the tree and what its
    // lookups find (interface rectangles) compare it.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    // --- components ---
    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Components on this object whose class listens to becoming visible or invisible.
    int visibilityListeners() const { return visibilityListeners_; }
    // Grows whenever any object's count above changes (a listener added or destroyed).
    static uint64_t visibilityListenersVersion() { return visibilityListenersVersion_; }

private:
    friend class Scene;
    friend class Component;
    static inline uint64_t hierarchyVersion_ = 1;
    static inline uint64_t visibilityListenersVersion_ = 1;
    GameObject(Scene& scene, std::string_view name);

    Component* AttachComponent(std::unique_ptr<Component> c, Component::HookMask hooks, const void* exactType);
    void UpdateActiveInHierarchy(bool parentActive);
    void TransformChanged() {
        transformStamp_ = ++transformClock_;
        if (!worldDirty_) MarkWorldDirty();
    }
    void MarkWorldDirty();
    const Affine2& RemakeWorldMatrix() const;
    float SumRotation() const;
    Vec3 MultiplyScale() const;

    Scene* scene_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    static inline uint64_t transformClock_ = 1;  // one clock for all objects, so a stamp never repeats
    uint64_t transformStamp_ = 1;
    // WorldMatrix's last result and the transformVersion it was made for. A move marks the object
    // and everything below it stale, stopping at what is stale already: a parent is never stale
    // while a child is current (a child is only made current after its parent), so asking a
    // current object costs one test instead of a walk up the chain.
    mutable Affine2 worldCache_{};
    mutable uint64_t worldCacheVersion_ = 0;
    mutable bool worldDirty_ = true;
    // rotation() and lossyScale() as they were when the matrix was made.
    mutable float worldRotation_ = 0;
    mutable Vec3 worldScale_{1, 1, 1};
    // The cosine and sine of the local rotation whose bits are trigRotationBits_: an object that
    // moves without turning (a flying meteor) gets its matrix again without the library calls.
    mutable uint32_t trigRotationBits_ = 0;
    mutable float trigCos_ = 1, trigSin_ = 0;
    int visibilityListeners_ = 0;
    std::size_t ownerSlot_ = 0;  // index in the scene's list of objects
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), HooksOf<T>(), TypeKeyOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        // Nothing derives from T: only a component made as a T is one (see Component::As).
        for (auto& c : components_)
            if (!c->destroyPending_ && c->exactType_ == TypeKeyOf<T>()) return static_cast<T*>(c.get());
    } else {
        for (auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->destroyPending_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* ch : children_) ch->GetComponentsInChildren(out, includeInactive);
}

}  // namespace rb
