#pragma once
// Scene: owns every GameObject; creates, finds, instantiates from templates and destroys them.
//
// Destroy is deferred: the object (and its children) or component stays usable until the end of
// the frame, then gets OnDisable/OnDestroy and is deleted; from then on every Ref to it is empty.
//
// Construction: while a Construction guard is alive, objects and components created in the scene
// get no lifecycle hooks yet. When the outermost guard ends, every object made under it that is
// active in the hierarchy gets Awake and OnEnable, in creation order. Templates and the scene
// builder use this so that a builder can set fields after AddComponent and before Awake runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace rb {

// A template (prefab): a name plus a builder that makes a fresh hierarchy and returns its root.
// The builder runs inside a Construction guard. Templates are compared by identity.
struct Template {
    std::string name;
    std::function<GameObject*(Scene&)> build;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new object at the root (or under parent, keeping local values zero).
    GameObject* CreateObject(std::string_view name, GameObject* parent = nullptr);

    // Runs the template's builder, then places the copy at the given local pose under parent.
    // The copy keeps the activation state the builder gave it. Returns nullptr for an empty
    // template or a builder that returned nothing.
    GameObject* Instantiate(const Template& tmpl, Vec3 position = {}, float rotation = 0,
                            GameObject* parent = nullptr);

    void Destroy(GameObject* obj);
    void Destroy(Component* component);
    // Deletes what was destroyed this frame. Called by the engine at the end of every frame.
    void FlushDestroyed();

    // First active object with that name (like a scene-wide search; not for per-frame use).
    GameObject* Find(std::string_view name) const;
    // First object with that name, active or not.
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every component of class T, inactive objects included, walking roots and their children.
    // Both find a final class by its key, as GetComponent does, without a cast per component.
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const;

    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return owned_.size(); }

    class Construction {
    public:
        explicit Construction(Scene& s) : scene_(s) { ++scene_.constructionDepth_; }
        ~Construction() { if (--scene_.constructionDepth_ == 0) scene_.FinishConstruction(); }
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;
    private:
        Scene& scene_;
    };
    bool constructing() const { return constructionDepth_ > 0; }

    // Lifecycle plumbing used by GameObject and Component.
    void OnObjectBecameActive(GameObject& obj);
    void OnObjectBecameInactive(GameObject& obj);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunAwakeAndEnable(Component& c);
    bool HooksSuspended(const GameObject& obj) const;

    // Sends OnApplicationPause / OnApplicationQuit to every component on an active object. The
    // list of receivers keeps its room between broadcasts, so pausing in play allocates nothing
    // once it has happened once.
    void BroadcastPause(bool paused);
    void BroadcastQuit();

private:
    void BroadcastToActive(void (*hook)(Component&, bool), bool value);
    friend class GameObject;
    void AddRoot(GameObject* obj);
    void RemoveRoot(GameObject* obj);
    void FinishConstruction();
    void DestroySubtree(GameObject* obj);
    void DeleteSubtree(GameObject* obj);
    template <class F>
    void ForEachObject(F&& f) const;

    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    std::vector<Handle> destroyObjects_;
    std::vector<Handle> destroyComponents_;
    std::vector<Handle> broadcastTargets_;
    std::vector<Handle> constructed_;
    std::vector<Handle> scratch_;
    int constructionDepth_ = 0;
    int finishing_ = 0;  // FinishConstruction calls running (hooks construct more)
};

template <class F>
void Scene::ForEachObject(F&& f) const {
    // Depth-first from the roots, so results come in hierarchy order.
    struct Walk {
        static bool Go(GameObject* g, F& fn) {
            if (fn(g)) return true;
            for (std::size_t i = 0; i < g->childCount(); ++i)
                if (Go(g->GetChild(i), fn)) return true;
            return false;
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (Walk::Go(roots_[i], f)) return;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (!includeInactive && !g->activeInHierarchy()) return false;
        for (auto& c : g->components()) {
            if (auto* t = c->template As<T>()) {
                if (!includeInactive && !t->enabled()) continue;
                found = t;
                return true;
            }
        }
        return false;
    });
    return found;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfTypeAll() const {
    std::vector<T*> out;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components())
            if (auto* t = c->template As<T>()) out.push_back(t);
        return false;
    });
    return out;
}

}  // namespace rb
