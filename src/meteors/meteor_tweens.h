#pragma once
// The tweens the meteors and the spawner use, in one place, on the engine's tween package:
// colour and alpha of a renderer, local scale of a node, a punch in rotation, and the short
// timelines (a punch in scale, a swell followed by a wait, a plain wait) that end in a call.
//
// Every tween belongs to a target (the renderer or node it moves; a timeline names one too) and
// is dropped without touching anything when that target is destroyed. Kill(target) stops the
// target's tweens, and the timelines holding one of them, where they are, without completing
// them and without their callbacks. Tweens run on the tween package's default clock (real time
// once start-up has set it).
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_handle.h"

namespace rb::game::MeteorTweens {

using Callback = TweenCallback;

void ColorTo(Renderer& target, Color to, float seconds, float delay = 0, Ease ease = Ease::OutQuad,
             Callback done = {});
void AlphaTo(Renderer& target, float alpha, float seconds, Callback done = {});
void ScaleTo(GameObject& target, Vec3 to, float seconds);
// Uniform scale to `peak` over `half` seconds and back to 1 over as long, then `done`.
void PunchScale(GameObject& target, float peak, float half, Callback done);
// Scale to `to` over `seconds`, then a wait of `wait` seconds, then `done`.
void ScaleThenWait(GameObject& target, Vec3 to, float seconds, float wait, Callback done);
// Swings the node's local rotation about its start by up to `degrees`, dying out over `seconds`,
// and brings it back exactly to the start. A punch still playing on the node is completed
// first (back at its start), so punches never leave the node turned.
void PunchRotation(GameObject& target, float degrees, float seconds, int vibrato, float elasticity);
// Calls `done` after `seconds`; Kill(target) cancels it.
void Delay(const Object& target, float seconds, Callback done);

void Kill(const Object& target);

}  // namespace rb::game::MeteorTweens
