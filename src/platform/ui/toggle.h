#pragma once
// Toggle: an on/off switch. A click flips it; onValueChanged(isOn) runs on every change, whether
// from a click or from code (SetIsOn), as the game's auto-mining switch expects when it restores
// its saved state. SetIsOnWithoutNotify changes it silently.
//
// The optional graphic (a check mark) is shown when on and hidden when off, through its tint
// alpha, so its own colour is left alone.
//
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off (each is
// notified). Without allowSwitchOff, the one that is on cannot be turned off by a click or by
// SetIsOn(false): some toggle of the group stays on.
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/selectable.h"

namespace rb {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEvent&) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    bool isOn_ = true;
};

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    // Turns every toggle of the group off (notifying each), even without allowSwitchOff.
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
    bool forcingOff_ = false;
};

}  // namespace rb
