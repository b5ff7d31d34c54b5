#pragma once
// The one place where the meteors pay the player: the level-up sweep credits what is left in a
// meteor's current layer and shows its money label (scale 1.05, as from the main gun).
#include <cstdint>

#include "platform/core/math.h"

namespace rb::game {
class EconomyPort;
}

namespace rb::game::MeteorPayout {

void Pay(EconomyPort& economy, int64_t money, Vec3 worldPosition, Color color);

}  // namespace rb::game::MeteorPayout
