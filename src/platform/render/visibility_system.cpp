#include "platform/render/visibility_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace rb {

VisibilitySystem::VisibilitySystem() {
    list_.reserve(512);
    drawList_.reserve(512);
}

VisibilitySystem& VisibilitySystem::Get() { return Engine::Current().GetOrAddSystem<VisibilitySystem>(); }

void VisibilitySystem::Add(Renderer& r) {
    if (r.system_) return;
    r.system_ = this;
    r.slot_ = static_cast<int>(list_.size());
    if (r.serial_ == 0) r.serial_ = nextSerial_++;
    list_.push_back(&r);
    ++count_;
}

void VisibilitySystem::Remove(Renderer& r) {
    if (r.system_ != this || r.slot_ < 0) return;
    const auto slot = static_cast<std::size_t>(r.slot_);
    if (walking_ > 0) {
        // The walk holds indices into the list: leave a hole and close it afterwards.
        list_[slot] = nullptr;
        dirty_ = true;
    } else {
        Renderer* last = list_.back();
        list_[slot] = last;
        if (last) last->slot_ = static_cast<int>(slot);
        list_.pop_back();
    }
    r.slot_ = -1;
    r.system_ = nullptr;
    --count_;
}

void VisibilitySystem::Compact() {
    std::size_t w = 0;
    for (Renderer* r : list_) {
        if (!r) continue;
        r->slot_ = static_cast<int>(w);
        list_[w++] = r;
    }
    list_.resize(w);
    dirty_ = false;
}

void VisibilitySystem::Visibility() {
    Camera* cam = Camera::main();
    Bounds2 view{};
    if (cam) {
        cam->ViewRect(view.min, view.max);
        view.min -= Vec2{margin_, margin_};
        view.max += Vec2{margin_, margin_};
    }
    ++walking_;
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Renderer* r = list_[i];
        if (!r) continue;
        if (!drawing_ && r->gameObject().visibilityListeners() == 0) continue;
        const bool inView = cam && r->bounds().Overlaps(view);
        r->SetVisible(inView);
    }
    if (--walking_ == 0 && dirty_) Compact();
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
    if (!drawing_ && walking_ == 0) {
        drawing_ = true;
        Visibility();  // the renderers nobody listened to were not tested yet
    }
    if (walking_ == 0 && dirty_) Compact();
    drawList_.clear();
    for (Renderer* r : list_)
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
