#pragma once
// The size class of a meteor and one entry of the layer palette.
#include <cstdint>

#include "frame/shared_types.h"
#include "platform/core/math.h"

namespace rb::game {

// The number of layers, the speed, the bonus kind and the experience follow from it. No member
// is 0, so a value read as "nothing set" never passes for a meteor.
enum class TypeMeteorit : int32_t { minis = 1, midle = 2, big = 3 };

// One colour of the spawner's palette; a meteor's layers are copies of palette entries.
struct MeteorLayer {
    Color ColorLayer = Color::White();
};

}  // namespace rb::game
