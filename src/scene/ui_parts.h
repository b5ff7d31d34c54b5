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

// A single-line label that lets touches through, with no text yet.
Text* AddText(Scene& scene, const char* name, GameObject* parent, int fontSize, FontStyle style);
// An image showing the picture registered as `sprite`.
Image* AddImage(Scene& scene, const char* name, GameObject* parent, const char* sprite, Color color);

}  // namespace rb::game
