/*
 * Clicks and both public setters meet in Toggle::Set, which updates the state and the graphic,
 * then the group, then the listeners. The group turns the other toggles off through that same Set,
 * raising forcingOff_ so that they may not refuse. Enabling registers a toggle with its group and
 * disabling removes it.
 */
#include "platform/ui/toggle.h"

#include <algorithm>

namespace rb {

void Toggle::SetGraphic(Graphic* g) {
    // The outgoing graphic gets its full tint back; otherwise one hidden by an off toggle would
    // stay invisible.
    if (Graphic* old = graphic_.Get(); old && old != g) old->SetTint(Color::White());
    graphic_ = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = g;
    // A toggle that is not active joins later, from OnEnable.
    if (g && isActiveAndEnabled()) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && isOn_ && grouped && !g->allowSwitchOff_ && !g->forcingOff_) return;
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    // The state is already stored here, and the others go off first: with A on, switching B on
    // with notification runs A's listeners with false, then B's with true.
    if (on && grouped) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetTint(Color::White().WithAlpha(isOn_ ? 1.0f : 0.0f));
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (ToggleGroup* g = group_.Get()) g->Register(this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    // SetGroup and OnEnable can both register the same toggle, so duplicates are dropped.
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.push_back(Ref<Toggle>(t));
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out references whose toggle is gone.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& r) { return r.Get() == t || !r; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    forcingOff_ = true;
    // By index, since listeners run inside Set and may change the list, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].Get();
        if (t && t != on && t->isOn_) t->Set(false, notify);
    }
    forcingOff_ = false;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn_) return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff() {
    forcingOff_ = true;
    for (std::size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* t = toggles_[i].Get()) t->Set(false, true);
    forcingOff_ = false;
}

}  // namespace rb
