#pragma once
// Selectable: the base of widgets the finger operates (Button, Toggle, Slider). It owns the
// interactable switch and the pressed / disabled look, a colour tint on its target graphic.
//
// IsInteractable() is the own switch AND every fade group above (CanvasGroup.interactable). A
// widget that is not interactable still takes the press (the finger does not go through it) but
// does nothing with it.
//
// Button: onClick runs when a press that began on the button ends on it (see event_system.h), or
// when code calls Press(). Listeners are bound to public operations of game components:
//   button->onClick.AddListener(settings, &SettingWindowController::OpenPP);
//   button->onClick.Bind(prize, &PrizeController::ClosePrize, true);
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace rb {

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.784f, 0.784f, 0.784f, 1};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State : uint8_t { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;

    // The graphic that shows the state; by default the first Graphic on the same object.
    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    // Off: the target graphic keeps its colour whatever the state.
    void SetColorTint(bool on);

    bool isPressed() const { return pressed_; }
    State currentState() const;
    // Re-applies the tint for the current state (fade groups call it when they change).
    void RefreshVisual();

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Graphic> target_;
    ColorBlock colors_;
    bool interactable_ = true;
    bool tint_ = true;
    bool pressed_ = false;
    bool targetChosen_ = false;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // What a finger's click does: runs onClick if the button is active and interactable.
    void Press();
    void OnPointerClick(PointerEvent&) override { Press(); }
};

}  // namespace rb
