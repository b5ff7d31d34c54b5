#pragma once
// What the offline earnings window and the level-up reward window share: switching the
// interface's input, showing an amount as "$ 1 234", and the closing animation.
//
// Both windows are a fade group (alpha, interactable, input-blocking) over a panel that is
// scaled: they pop or appear over the play field at local z -70, take the interface's input
// while they animate, and hand it back when the animation is over.
#include <array>
#include <cstdint>
#include <string>

#include "economy/extensions.h"

namespace rb {
class CanvasGroup;
class Component;
class GameObject;
class Text;
}  // namespace rb

namespace rb::game::RewardWindow {

// The local position both windows are put at when they open (in front of the play field).
inline constexpr float kWindowZ = -70;
inline constexpr float kClosedScale = 0.85f;
inline constexpr float kCloseScaleSeconds = 0.25f;
inline constexpr float kFadeSeconds = 0.2f;
// The fade out and back in while the no-connection window is over it.
inline constexpr float kHiddenFadeSeconds = 0.25f;

// Activates or deactivates the interface's event system (nothing when there is none).
void SetUiInput(bool on);

// Sets `text` to "$ " and the amount in the game's number format. `scratch` keeps its room
// between calls; made by AmountScratch, it has room for any amount from the start, so even the
// first showing of an amount in play allocates nothing (the label has that room too).
void ShowAmount(Text* text, int64_t amount, std::string& scratch);
std::string AmountScratch();

// The closing: input off, the panel scales to 0.85 over 0.25 s and the group fades to 0 over
// 0.2 s; when the fade ends `closed(*owner)` runs (if both are given and the owner still
// exists), the group is neither interactable nor blocking, input is on again and `window` is
// hidden. The tweens target the group and the panel, so a destroyed window drops them.
void PlayClose(CanvasGroup* group, GameObject* panel, GameObject* window, Component* owner = nullptr,
               void (*closed)(Component& owner) = nullptr);

// The no-connection window opened (true: fade the group out) or closed (false: back in), over
// 0.25 s; nothing while the window is not shown.
void FadeForNoConnection(CanvasGroup* group, bool windowShown, bool noConnectionOpen);

}  // namespace rb::game::RewardWindow
