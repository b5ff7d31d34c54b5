/*
 * Shows whether a widget is normal, pressed or disabled by tinting a graphic. The setters and
 * pointer handlers change a flag or setting and then call RefreshVisual, which works out the state
 * afresh from the switch, the groups above and the press.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace rb {

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // Drops the press, so that switching the widget on again does not show it as still held.
    if (!on) pressed_ = false;
    RefreshVisual();
}

bool Selectable::IsInteractable() const {
    return interactable_ && owner() && CanvasGroup::EffectiveFor(gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic would otherwise keep the tint of the last state.
    if (Graphic* old = target_.Get(); old && old != g) old->SetTint(Color::White());
    target_ = g;
    // Ends the automatic lookup, even when g is null.
    targetChosen_ = true;
    RefreshVisual();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    RefreshVisual();
}

void Selectable::SetColorTint(bool on) {
    tint_ = on;
    if (!on)
        if (Graphic* g = target_.Get()) g->SetTint(Color::White());
    RefreshVisual();
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::RefreshVisual() {
    if (!tint_ || !owner()) return;
    // A builder may add the widget before its picture: pick the picture up once it is there.
    if (!targetChosen_ && !target_) target_ = gameObject().GetComponent<Graphic>();
    Graphic* g = target_.Get();
    if (!g) return;
    switch (currentState()) {
        case State::Normal: g->SetTint(colors_.normal); break;
        case State::Pressed: g->SetTint(colors_.pressed); break;
        case State::Disabled: g->SetTint(colors_.disabled); break;
    }
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshVisual();
}

void Selectable::OnPointerUp(PointerEvent&) {
    // Tests the press and not IsInteractable, so a release still clears it if a group was switched
    // off meanwhile.
    if (!pressed_) return;
    pressed_ = false;
    RefreshVisual();
}

void Selectable::Awake() {
    if (!targetChosen_) target_ = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshVisual(); }

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshVisual();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace rb
