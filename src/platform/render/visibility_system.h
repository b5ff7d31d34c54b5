#pragma once
// VisibilitySystem: once per frame (the engine's visibility stage, after LateUpdate) it tests
// every listed renderer's world bounds against the main camera's view, grown by margin() on every
// side, and flips the renderers whose state changed (see renderer.h for who is told what).
// With no main camera nothing is visible.
//
// Renderers list themselves when enabled on an active object and leave when disabled, so the
// cost is proportional to the renderers in play, never to the scene. Notifications may enable,
// disable or destroy renderers during the walk: a renderer that leaves is skipped, one that
// arrives is tested from the next frame on.
//
// DrawList() gives the visible renderers back to front for the drawing backend (its buffer is
// reused; valid until the next call or the next change of the list).
//
// Until something asks for the draw list (a headless run never does), renderers whose object has
// no component listening to visibility are not tested at all: nobody could tell, and a starfield
// of a few hundred moving sprites would otherwise cost more than the rest of the game. Listeners
// that only change the picture (Component::HookMask) do not count. The first DrawList() call
// switches to testing every renderer, at once for that call.
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/slot_list.h"
#include "platform/render/renderer.h"

namespace rb {

class VisibilitySystem : public EngineSystem {
public:
    VisibilitySystem();

    void Visibility() override;

    float margin() const { return margin_; }
    void SetMargin(float worldUnits) { margin_ = worldUnits; }

    // Renderers listed now (enabled on active objects), in no particular order.
    std::size_t rendererCount() const { return list_.count(); }
    // Visible renderers sorted for drawing: sorting layer, order in layer, farther z first,
    // then the order in which they were first listed.
    const std::vector<Renderer*>& DrawList();

    // True once a drawing backend has asked for the draw list: purely visual work (a twinkle,
    // a drift nobody can see) may be skipped while it is false.
    bool drawing() const { return drawing_; }

    // The current engine's system, created on first use.
    static VisibilitySystem& Get();

private:
    friend class Renderer;
    void Add(Renderer& r);
    void Remove(Renderer& r);
    // Tells the object's components, unless another of its renderers keeps it visible.
    static void ObjectVisibilityChanged(Renderer& flipped, bool visible);

    SlotList<Renderer, &Renderer::slot_> list_;
    std::vector<Renderer*> drawList_;
    float margin_ = 0;
    bool drawing_ = false;  // a backend reads the draw list
    uint32_t nextSerial_ = 1;
    uint64_t marksVersion_ = 0;  // GameObject::visibilityListenersVersion() the marks were set at
};

}  // namespace rb
