#include "platform/render/visibility_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace rb {

VisibilitySystem::VisibilitySystem() : list_(512) { drawList_.reserve(512); }

VisibilitySystem& VisibilitySystem::Get() { return Engine::Current().GetOrAddSystem<VisibilitySystem>(); }

void VisibilitySystem::Add(Renderer& r) {
    if (r.system_) return;
    r.system_ = this;
    if (r.serial_ == 0) r.serial_ = nextSerial_++;
    list_.Add(r);
    list_.SetMark(r, r.gameObject().visibilityListeners() > 0);
}

void VisibilitySystem::Remove(Renderer& r) {
    if (r.system_ != this) return;
    list_.Remove(r);
    r.system_ = nullptr;
}

void VisibilitySystem::Visibility() {
    Camera* cam = Camera::main();
    Bounds2 view{};
    if (cam) {
        cam->ViewRect(view.min, view.max);
        view.min -= Vec2{margin_, margin_};
        view.max += Vec2{margin_, margin_};
    }
    if (drawing_) {
        list_.Walk([&](Renderer& r) { r.SetVisible(cam && r.bounds().Overlaps(view)); });
        return;
    }
    // Only renderers whose object listens are tested; the list marks them, so the few hundred
    // others are passed over untouched. A listener added by a handler during the walk makes the
    // marks stale: from then on every renderer is asked again, as if there were no marks.
    if (marksVersion_ != GameObject::visibilityListenersVersion()) {
        for (Renderer* r : list_.slots())
            if (r) list_.SetMark(*r, r->gameObject().visibilityListeners() > 0);
        marksVersion_ = GameObject::visibilityListenersVersion();
    }
    bool stale = false;
    list_.WalkMarked(stale, [&](Renderer& r) {
        if (stale && r.gameObject().visibilityListeners() == 0) return;
        r.SetVisible(cam && r.bounds().Overlaps(view));
        stale = marksVersion_ != GameObject::visibilityListenersVersion();
    });
}

void VisibilitySystem::ObjectVisibilityChanged(Renderer& flipped, bool visible) {
    GameObject& obj = flipped.gameObject();
    const auto& comps = obj.components();
    // Only the first renderer to show and the last to hide speak for the object.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c == &flipped) continue;
        if (auto* other = dynamic_cast<Renderer*>(c); other && other->visible_) return;
    }
    // Handlers may add components (the vector can grow) or destroy this one; hold the object by
    // handle and read the list by index each time.
    const Handle self = obj.GetHandle();
    for (std::size_t i = 0; i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (visible) c->OnBecameVisible();
        else c->OnBecameInvisible();
        if (!Object::Resolve(self)) return;
    }
}

const std::vector<Renderer*>& VisibilitySystem::DrawList() {
    if (!drawing_ && !list_.walking()) {
        drawing_ = true;
        Visibility();  // the renderers nobody listened to were not tested yet
    }
    list_.Tidy();
    drawList_.clear();
    for (Renderer* r : list_.slots())
        if (r && r->visible_) drawList_.push_back(r);
    // std::sort rather than stable_sort: the latter allocates a buffer. The serial makes the key
    // unique, so the order is the same on every run anyway.
    std::sort(drawList_.begin(), drawList_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer_ != b->sortingLayer_) return a->sortingLayer_ < b->sortingLayer_;
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        const float za = a->world_.tz, zb = b->world_.tz;
        if (za != zb) return za > zb;
        return a->serial_ < b->serial_;
    });
    return drawList_;
}

}  // namespace rb
