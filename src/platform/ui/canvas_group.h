#pragma once
// CanvasGroup: the fade group of a window or panel: alpha, interactable and blocksRaycasts for
// everything under its object.
//
// Effective values combine every enabled group from the object up to the root: alphas multiply,
// interactable and blocksRaycasts must hold for all of them. A group with ignoreParentGroups
// stops the walk (it and its children take no value from groups above it).
//   alpha           multiplies the drawn alpha of every graphic under it;
//   interactable    false: buttons, toggles, sliders and scroll views under it ignore the finger
//                   (they still catch it: a touch does not go through to what is behind);
//   blocksRaycasts  false: graphics under it are not hit by pointer rays at all, so touches pass
//                   through to what is behind, and the game's own ray casts do not see them.
//
// RectMask2D: clips the drawing of everything under its object to its rectangle (as seen on
// screen, axis-aligned), and pointer rays outside it do not hit what it clips. A scroll view's
// viewport carries one.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_parts.h"

namespace rb {

class CanvasGroup final : public Component {
public:
    // The canvas walk keeps lists of each object's groups and masks (ui_parts.h).
    CanvasGroup() { UiParts::Changed(); }
    ~CanvasGroup() override { UiParts::Changed(); }

    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    struct Effective {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined values that apply to `obj` (from its own groups and its parents').
    static Effective EffectiveFor(const GameObject& obj);

    void OnEnable() override { RefreshSelectables(); }
    void OnDisable() override { RefreshSelectables(); }

private:
    // The look of buttons under the group depends on interactable: tell them.
    void RefreshSelectables();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

class RectMask2D final : public Component {
public:
    RectMask2D() { UiParts::Changed(); }
    ~RectMask2D() override { UiParts::Changed(); }
};

}  // namespace rb
