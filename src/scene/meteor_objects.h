#pragma once
// The meteors' part of the game scene: the three meteor templates (minis, midle, big), the spawn
// points to the right of the view, the parent the copies fly under, the spawner with its money
// and colour settings, the physics layer matrix entry that keeps meteors from touching each
// other, and the headless figures "meteors_spawned", "meteors_destroyed", "meteors_live",
// "meteors_peak", "meteors_peak_on_screen" and "pool_copies".
//
// World units: the camera's reference view is 10.8 x 19.2 units (1080 x 1920 pixels at 100
// pixels per unit), centred on the origin. Rocks are 1.1, 1.7 and 2.5 units across; the spawn
// points sit at x = 9 to 9.8, between y = -1 and y = 6.2: beyond the right edge of the view even
// on a 3:4 tablet with the screen fitting's largest half height of 10.2 (half width 7.65).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

void AddMeteorObjects(Scene& scene, const Links& links);

}  // namespace rb::game
