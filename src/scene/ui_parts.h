#pragma once
// The interface pieces every scene builder makes the same way: a plain label and a tinted image,
// each on a rectangle of its own under `parent`.
#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace rb {
class GameObject;
class Image;
class Scene;
}  // namespace rb

namespace rb::game {

// The smallest a label shrinks to when its text is too big for its box: half its size.
inline constexpr float kSmallestTextShare = 0.5f;
// Makes the label shrink to fit its box (down to kSmallestTextShare of its size), then wrap.
void FitInBox(Text& text);

// A single-line label that lets touches through, with no text yet; it fits its box (FitInBox).
Text* AddText(Scene& scene, const char* name, GameObject* parent, int fontSize, FontStyle style);
// The two faces of a switch's track, for the owner to show (SwitchLook follows them).
inline constexpr const char* kSwitchOffPicture = "switch_track_off";
inline constexpr const char* kSwitchOnPicture = "switch_track_on";
// A switch of `size`: a rounded track showing the off face, with a white knob that slides to the
// end of the face shown and a track coloured when on, grey when off (SwitchLook).
Image* AddSwitchPicture(Scene& scene, const char* name, GameObject* parent, Vec2 size);

// An image showing the picture registered as `sprite`.
Image* AddImage(Scene& scene, const char* name, GameObject* parent, const char* sprite, Color color);

}  // namespace rb::game
