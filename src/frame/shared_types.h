#pragma once
// Game types that ports and early headers name before their owners define them. Each owner
// defines its type in its own folder with exactly this form (the enumeration with int32_t
// underneath), so the declarations here stay valid.
#include <cstdint>

namespace rb {
class GameObject;
}

namespace rb::game {

enum class TypeMeteorit : int32_t;  // minis = 1, midle = 2, big = 3 (meteors)
class MeteorController;             // meteors
class BonusClass;                   // bonuses
class LuchController;               // guns: a laser beam
class AutoLaserController;          // guns: a side gun

}  // namespace rb::game
