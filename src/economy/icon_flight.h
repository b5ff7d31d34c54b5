#pragma once
// IconFlight::FlyIcon: a swarm of pooled icons from one world point to another (the XP icons
// that fly from a destroyed meteor to the level bar).
//
//   float seconds = IconFlight::FlyIcon(meteorPoint, barPoint, &xpIcon, iconParent, 9, 1.3f, 1.5f);
//
// With T = 0.8 x time and the icons sent 0.2 / counts seconds apart (icon k at d = k x that):
// each is a pooled copy of the template spawned under `parent` at (from.x, from.y, 0), scaled
// 0.85; it fades in at d, pulses up to `scale` and back over T from the call, sends its first
// child out to a burst point and back, flies to (to.x, to.y, 0) from d + 0.2 for T - 0.4 s,
// fades out and shrinks from d + T - 0.25, and is back in its pool at d + T - 0.13. Returns T
// (also when nothing flies: counts below 1 or no template). With time 1.3 and 5 icons: T =
// 1.04, icons 0.04 s apart, the last one parked 1.07 s after the call.
//
// The burst point is a random point (u, v) of the unit circle moved off the centre lines
// (ScatterOffset), times kScatterUnits. The image that fades is the first sprite on the icon or
// its first child.
//
// Each icon's life is one tween (or, with no window, a timed sequence) that belongs to it, so an
// icon destroyed mid-flight simply drops out, and a level-up sweep of the whole field stays
// within the tween capacity set at start-up.
// The randomness comes from the engine's generator (a fixed seed repeats the swarm). Once the
// pool holds enough copies, a swarm allocates nothing.
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace rb::game::IconFlight {

inline constexpr float kFlightShare = 0.8f;   // T, of the time asked for
inline constexpr float kBurstSeconds = 0.2f;  // from the first icon to the last
inline constexpr float kStartScale = 0.85f;
inline constexpr float kFadeScale = 0.5f;
inline constexpr float kFadeOutLead = 0.25f;  // the fade-out starts this long before T
inline constexpr float kParkDelay = 0.12f;    // from the fade-out's start to the pool
// The burst's reach: 110 reference pixels, at the camera's 100 pixels per world unit.
inline constexpr float kScatterUnits = 1.1f;

// Spawns `count` copies under `parent` and parks them again at once, so that the first swarms
// in play find the parent's child list and the pool's link table already grown. For start-up.
void Prewarm(const Template* objectToSpawn, GameObject* parent, int32_t count);

// A draw (u, v) of the unit circle kept off the centre lines: v in (-0.75, 0.15) moves up by
// 0.15 when positive, else down by 0.75; u in (-0.35, 0.35) moves out by 0.35 on its side.
Vec2 ScatterOffset(Vec2 draw);

float FlyIcon(Vec3 from, Vec3 to, const Template* objectToSpawn, GameObject* parent, int32_t counts, float time,
              float scale = 1.0f);

}  // namespace rb::game::IconFlight
