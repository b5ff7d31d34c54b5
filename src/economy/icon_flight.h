#pragma once
// IconFlight::FlyIcon: a swarm of pooled icons from one world point to another (the XP icons
// that fly from a destroyed meteor to the level bar).
//
//   float seconds = IconFlight::FlyIcon(meteorPoint, barPoint, &xpIcon, iconParent, 9, 1.3f, 1.5f);
//
// Each icon is a pooled copy of the template, spawned under `parent` at `from` with a uniform
// local scale of `scale`, sent off one every kStagger seconds: it bursts out to a random point
// within kScatterRadius of the start, then flies to `to` and shrinks, and goes back to its pool
// on arrival. The whole flight of one icon takes `time` seconds. Returns the seconds from the call
// until the last icon lands (0 when nothing flies: counts of 0 or less, or no template).
//
// Each icon's flight is one tween that belongs to it, so an icon destroyed mid-flight simply drops
// out, and a sweep of the whole field stays within the tween capacity. The
// randomness comes from the engine's generator (a fixed seed repeats the swarm). Once the pool
// holds enough copies, a swarm allocates nothing.
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace rb::game::IconFlight {

inline constexpr float kStagger = 0.04f;
inline constexpr float kScatterRadius = 0.6f;
inline constexpr float kScatterShare = 0.25f;  // part of the flight spent bursting out
inline constexpr float kEndScale = 0.6f;       // of the start scale, on arrival

// Spawns `count` copies under `parent` and parks them again at once, so that the first swarms
// in play find the parent's child list and the pool's link table already grown. For start-up.
void Prewarm(const Template* objectToSpawn, GameObject* parent, int32_t count);

float FlyIcon(Vec3 from, Vec3 to, const Template* objectToSpawn, GameObject* parent, int32_t counts, float time,
              float scale = 1.0f);

}  // namespace rb::game::IconFlight
