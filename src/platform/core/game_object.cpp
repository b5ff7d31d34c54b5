#include "platform/core/game_object.h"

#include <algorithm>
#include <bit>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace rb {

GameObject::GameObject(Scene& scene, std::string_view name) : scene_(&scene) { SetName(name); }

GameObject::~GameObject() { ++hierarchyVersion_; }

void GameObject::SetLayer(int layer) {
    layer_ = layer;
    TransformChanged();  // the physics layer reads this as "collider filter changed"
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyPending_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        scene_->OnObjectBecameActive(*this);
        // A hook may have switched us off again; then the children stay as they are.
        if (!activeInHierarchy_) return;
    } else {
        scene_->OnObjectBecameInactive(*this);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vec3 worldPos{};
    float worldRot = 0;
    Vec3 worldScale{};
    if (keepWorld) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    if (parent_) {
        // Search from the back: pools park and take the newest children most often.
        auto& sib = parent_->children_;
        for (std::size_t i = sib.size(); i-- > 0;)
            if (sib[i] == this) { sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(i)); break; }
    } else {
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    ++hierarchyVersion_;
    if (parent_) parent_->children_.push_back(this);
    else scene_->AddRoot(this);
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        float pr = parent_ ? parent_->rotation() : 0;
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        localRotation_ = worldRot - pr;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    }
    TransformChanged();
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : cur->children_)
            if (ch->Name() == part) { next = ch; break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

// Out of line: the test above runs at every ask; this runs only after a move. The parent is made
// current first, so its version is the greatest stamp above us.
[[gnu::noinline]] const Affine2& GameObject::RemakeWorldMatrix() const {
    uint64_t v = transformStamp_;
    const Affine2* parentWorld = nullptr;
    if (parent_) {
        uint64_t parentVersion = 0;
        parentWorld = &parent_->WorldMatrix(parentVersion);
        if (parentVersion > v) v = parentVersion;
    }
    // Affine2::FromTRS, with the cosine and sine kept from the last time the rotation was the same
    // (compared by bits: -0 and 0 must not share, the sign of a zero sine is kept).
    const float r = localRotation_ * kDeg2Rad;
    float cs = 1, sn = r;
    if (r != 0) {
        const uint32_t bits = std::bit_cast<uint32_t>(localRotation_);
        if (bits != trigRotationBits_) {
            trigCos_ = std::cos(r);
            trigSin_ = std::sin(r);
            trigRotationBits_ = bits;
        }
        cs = trigCos_;
        sn = trigSin_;
    }
    const Vec3 t = localPosition_, sc = localScale_;
    const Affine2 local{cs * sc.x, sn * sc.x, -sn * sc.y, cs * sc.y, t.x, t.y, t.z};
    worldCache_ = parentWorld ? *parentWorld * local : local;
    // The same sums and products as SumRotation and MultiplyScale, from the parent's kept ones.
    if (parent_) {
        const Vec3 p = parent_->worldScale_;
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        worldScale_ = {p.x * sc.x, p.y * sc.y, p.z * sc.z};
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = sc;
    }
    worldCacheVersion_ = v;
    worldDirty_ = false;
    return worldCache_;
}

void GameObject::MarkWorldDirty() {
    worldDirty_ = true;
    for (GameObject* child : children_)
        if (!child->worldDirty_) child->MarkWorldDirty();
}

Affine2 GameObject::LocalToWorld() const {
    uint64_t version = 0;
    return WorldMatrix(version);
}


void GameObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    TransformChanged();
}

float GameObject::SumRotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void GameObject::SetRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
    TransformChanged();
}

Vec3 GameObject::MultiplyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 GameObject::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec2 GameObject::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, Component::HookMask hooks,
                                       const void* exactType) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    raw->exactType_ = exactType;
    if (hooks.visibility) {
        ++visibilityListeners_;
        ++visibilityListenersVersion_;
    }
    components_.push_back(std::move(c));
    if (!scene_->HooksSuspended(*this) && activeInHierarchy_) scene_->RunAwakeAndEnable(*raw);
    return raw;
}

}  // namespace rb
