#pragma once
// The automatic guns' part of the game scene: the aiming controllers on the two side guns and the
// main gun's auto aiming on the main gun's turning object (all three found by name among the gun
// objects, so call this after AddGunObjects), wired to their beams and mining links; the
// auto-mining switch as the last panel of the upgrade row (after AddProgressObjects), which
// answers the guns' port: it goes into links.guns and to the meteor spawner and the start-up
// object (so call this after AddFrameObjects and AddMeteorObjects).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

inline constexpr const char* kAutoSwitchPanelName = "AutoMiningPanel";
inline constexpr const char* kAutoSwitchName = "AutoMiningSwitch";

void AddAutoGunObjects(Scene& scene, Links& links);

}  // namespace rb::game
