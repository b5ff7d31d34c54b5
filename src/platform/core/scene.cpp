#include "platform/core/scene.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"

namespace rb {

Scene::Scene() = default;

Scene::~Scene() {
    // Tear down without hooks: the run is over. Children go with their roots.
    roots_.clear();
    owned_.clear();
}

GameObject* Scene::CreateObject(std::string_view name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject* raw = obj.get();
    raw->ownerSlot_ = owned_.size();
    owned_.push_back(std::move(obj));
    if (constructionDepth_ > 0) constructed_.push_back(raw->GetHandle());
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    } else {
        roots_.push_back(raw);
    }
    // A new object is active by itself; it is active in the hierarchy if its parent is. It has no
    // components yet, so there is nothing to wake.
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return raw;
}

GameObject* Scene::Instantiate(const Template& tmpl, Vec3 position, float rotation, GameObject* parent) {
    if (!tmpl.build) return nullptr;
    GameObject* root = nullptr;
    {
        Construction guard(*this);
        root = tmpl.build(*this);
        if (!root) return nullptr;
        root->SetParent(parent, false);
        root->SetLocalPosition(position);
        root->SetLocalRotation(rotation);
    }
    return root;
}

bool Scene::HooksSuspended(const GameObject& obj) const {
    if (constructionDepth_ == 0) return false;
    // Only objects made under the current construction wait; others behave normally.
    Handle h = obj.GetHandle();
    return std::find(constructed_.begin(), constructed_.end(), h) != constructed_.end();
}

void Scene::FinishConstruction() {
    // Hooks may construct more (a pool pre-warming copies in Awake), so take the list first.
    std::vector<Handle> pending;
    pending.swap(constructed_);
    ++finishing_;
    for (Handle h : pending) {
        auto* obj = static_cast<GameObject*>(Object::Resolve(h));
        if (!obj || !obj->activeInHierarchy_ || obj->destroyPending_) continue;
        for (std::size_t i = 0; i < obj->components_.size(); ++i) {
            if (!obj->activeInHierarchy_) break;
            RunAwakeAndEnable(*obj->components_[i]);
        }
    }
    // What the hooks made was finished inside them; the outermost finish counts the components
    // once, after all of it (a pool pre-warming hundreds of copies would walk the scene for each).
    if (--finishing_ > 0) return;
    // Room for a pause broadcast to every component there is now and a quarter more, so the
    // first time the game goes to the background in play does not grow the list.
    std::size_t components = 0;
    ForEachObject([&](GameObject* g) {
        components += g->components().size();
        return false;
    });
    broadcastTargets_.reserve(components + components / 4);
}

void Scene::RunAwakeAndEnable(Component& c) {
    if (c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.live_ && c.gameObject_->activeInHierarchy_ && !c.destroyPending_) EnableComponent(c);
}

void Scene::EnableComponent(Component& c) {
    c.live_ = true;
    Engine::Current().Register(c);
    c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
    c.live_ = false;
    Engine::Current().Unregister(c);
    c.OnDisable();
}

void Scene::OnObjectBecameActive(GameObject& obj) {
    if (HooksSuspended(obj)) return;
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        if (!obj.activeInHierarchy_) return;
        RunAwakeAndEnable(*obj.components_[i]);
    }
}

void Scene::OnObjectBecameInactive(GameObject& obj) {
    if (HooksSuspended(obj)) return;
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.live_) DisableComponent(c);
    }
}

void Scene::AddRoot(GameObject* obj) { roots_.push_back(obj); }

void Scene::RemoveRoot(GameObject* obj) {
    // From the back: the newest roots (spawned copies) come and go most often.
    for (std::size_t i = roots_.size(); i-- > 0;)
        if (roots_[i] == obj) { roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i)); return; }
}

void Scene::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    destroyObjects_.push_back(obj->GetHandle());
    // Marked at once so that lookups skip it; hooks run at the end of the frame.
    struct Mark {
        static void Go(GameObject* g) {
            g->destroyPending_ = true;
            for (GameObject* ch : g->children_) Go(ch);
        }
    };
    Mark::Go(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    ++GameObject::hierarchyVersion_;  // lookups no longer find it
    destroyComponents_.push_back(c->GetHandle());
}

void Scene::DestroySubtree(GameObject* obj) {
    // OnDisable for everything still live, then OnDestroy, parents before children.
    for (std::size_t i = 0; i < obj->components_.size(); ++i) {
        Component& c = *obj->components_[i];
        c.destroyPending_ = true;
        if (c.live_) DisableComponent(c);
        if (c.awoken_) c.OnDestroy();
    }
    obj->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < obj->children_.size(); ++i) DestroySubtree(obj->children_[i]);
}

void Scene::DeleteSubtree(GameObject* obj) {
    for (GameObject* ch : obj->children_) DeleteSubtree(ch);
    obj->children_.clear();
    // Swap-remove from the owner list; the object dies here and its handle goes empty.
    std::size_t slot = obj->ownerSlot_;
    std::size_t last = owned_.size() - 1;
    if (slot != last) {
        std::swap(owned_[slot], owned_[last]);
        owned_[slot]->ownerSlot_ = slot;
    }
    owned_.pop_back();
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more; loop until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        scratch_.clear();
        scratch_.swap(destroyComponents_);
        for (Handle h : scratch_) {
            auto* c = static_cast<Component*>(Object::Resolve(h));
            if (!c) continue;
            GameObject* g = c->gameObject_;
            if (c->live_) DisableComponent(*c);
            if (c->awoken_) c->OnDestroy();
            Engine::Current().Unregister(*c);
            if (c->hooks_.visibility) {
                --g->visibilityListeners_;
                ++GameObject::visibilityListenersVersion_;
            }
            auto& list = g->components_;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].get() == c) { list.erase(list.begin() + static_cast<std::ptrdiff_t>(i)); break; }
        }
        scratch_.clear();
        scratch_.swap(destroyObjects_);
        for (Handle h : scratch_) {
            auto* obj = static_cast<GameObject*>(Object::Resolve(h));
            if (!obj) continue;
            DestroySubtree(obj);
            // Unlink from the hierarchy, then delete.
            if (obj->parent_) {
                auto& sib = obj->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
                obj->parent_ = nullptr;
            } else {
                RemoveRoot(obj);
            }
            DeleteSubtree(obj);
        }
    }
    scratch_.clear();
}

GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (g->activeInHierarchy() && !g->destroyPending_ && g->Name() == name) { found = g; return true; }
        return false;
    });
    return found;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (!g->destroyPending_ && g->Name() == name) { found = g; return true; }
        return false;
    });
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (g->activeInHierarchy() && !g->destroyPending_ && g->CompareTag(tag)) { found = g; return true; }
        return false;
    });
    return found;
}

void Scene::BroadcastToActive(void (*hook)(Component&, bool), bool value) {
    // The receivers are the components on active objects when the broadcast begins (objects made
    // by a handler do not hear it), held by handle so that one a handler deletes is skipped, not
    // called through a dangling pointer. The list keeps its room between broadcasts; it is taken
    // out while it is walked, so a broadcast started by a receiver gets a list of its own.
    std::vector<Handle> targets = std::move(broadcastTargets_);
    targets.clear();
    ForEachObject([&](GameObject* g) {
        if (g->activeInHierarchy())
            for (auto& c : g->components()) targets.push_back(c->GetHandle());
        return false;
    });
    for (Handle h : targets)
        if (auto* c = static_cast<Component*>(Object::Resolve(h))) hook(*c, value);
    broadcastTargets_ = std::move(targets);
}

void Scene::BroadcastPause(bool paused) {
    BroadcastToActive([](Component& c, bool p) { c.OnApplicationPause(p); }, paused);
}

void Scene::BroadcastQuit() {
    BroadcastToActive([](Component& c, bool) { c.OnApplicationQuit(); }, false);
}

}  // namespace rb
