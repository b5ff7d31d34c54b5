/*
 * Works out the fade values for an object by walking from it to the root, and has the Selectables
 * under a group refresh their look when interactable, ignoreParentGroups or the group's enabled
 * state changes.
 */
#include "platform/ui/canvas_group.h"

#include "platform/ui/class_cast.h"
#include "platform/ui/selectable.h"

namespace rb {

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    RefreshSelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    RefreshSelectables();
}

CanvasGroup::Effective CanvasGroup::EffectiveFor(const GameObject& obj) {
    Effective e;
    for (const GameObject* g = &obj; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            auto* group = c->As<CanvasGroup>();
            if (!group || !group->enabled()) continue;
            e.alpha *= group->alpha_;
            e.interactable = e.interactable && group->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts_;
            // The stop is only noted here and acted on after the object's whole component list is
            // read, so other groups on the same object still count, whatever their order.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return e;
}

namespace {
void RefreshUnder(GameObject& g) {
    for (auto& c : g.components())
        if (auto* s = CastByClass<Selectable>(c.get())) s->RefreshVisual();
    for (GameObject* ch : g.children()) RefreshUnder(*ch);
}
}  // namespace

void CanvasGroup::RefreshSelectables() {
    if (owner()) RefreshUnder(gameObject());
}

}  // namespace rb
