#pragma once
// The gun objects of the game scene: the main gun at the bottom centre of the portrait field
// pointing up, the two side guns left and right of it, each with its beam (origin, body, end cap
// with the contact collider, the spark emitters and the mining link), the tutorial hand, the
// input reader (ControlManager, TouchController) and the interface's "EventSystem".
//
// Each gun is a turning object named below with these children:
//   "Luch"      the beam (LuchController): the ray's origin at the muzzle
//   "LuchBody"  the stretched body; its child "LuchPicture" is the tinted, widened picture
//   "LuchEnd"   the end cap: CircleCollider2D trigger (tag "MainLaser" / "AutoLaser", layer
//               "Laser"), MiningData, the sparks "Sparks1" / "Sparks2" and the pulsing "EndGlow"
// The side guns' aiming controllers are not part of this builder; their owners find the gun
// objects by name and set the links' LaserGun.
//
// Call it from BuildGameScene inside its Construction guard, after the progress and wave objects
// (the touch reader tests touches against their canvases' ray casters).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

inline constexpr const char* kMainGunName = "MainGun";
inline constexpr const char* kLeftGunName = "LeftGun";
inline constexpr const char* kRightGunName = "RightGun";
inline constexpr const char* kBeamName = "Luch";
inline constexpr const char* kBeamBodyName = "LuchBody";
inline constexpr const char* kBeamEndName = "LuchEnd";
inline constexpr const char* kLearnHandName = "LearnHand";

void AddGunObjects(Scene& scene, const Links& links);

}  // namespace rb::game
