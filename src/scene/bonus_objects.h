#pragma once
// The bonuses' part of the game scene: the four flying bonus templates (fire, freeze, crystal,
// chest) and the flying free-upgrade icon, their pools made full before play, the spawn points
// right of the view, the bonus spawner, the crystal, level-up and super-laser controllers with
// their scene values, the speed slider, the physics layer entries that keep bonuses from touching
// meteors and each other, and the headless figures "bonuses", "free_upgrades" and
// "super_laser_runs".
//
// Pictures are our own, drawn like the meteors: a dark outline a little outside the piece, the
// piece in its colour with a lighter band inside its edge, a bright core.
//
// Call after the meteors, the money, the progress panels and the guns (the bonuses pay through
// the money objects and aim the main gun).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

void AddBonusObjects(Scene& scene, const Links& links);

}  // namespace rb::game
