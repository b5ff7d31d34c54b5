#pragma once
// The objects of the game frame: the start-up object (first, so its start sequence runs before
// anything else reads the saved state), the frame dispatcher and the sound manager with its
// sources and clips. Also registers the headless summary's "events_sent".
//
// Call it first in BuildGameScene, inside its Construction guard: objects wake in the order they
// were created.
#include "platform/core/scene.h"

namespace rb::game {

void AddFrameObjects(Scene& scene);

}  // namespace rb::game
