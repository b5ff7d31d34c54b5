#pragma once
// Shared members owned by the meteor and gun subsystems: the statics by which other subsystems
// reach them without including their classes (the behaviour behind each member is its owner's).
// shared_economy_bonuses.h follows the same form for its owners.
// Flags and events are the real statics. Operations and properties are plugs (plug.h) that the
// owner installs when its part of the scene is built; the comment of each says what its
// fallback does when no owner is in the scene (a test scene without it, for instance).
//
// The settings of the meteor spawner (DefautMeteorValue, LayerValue, RandomLayerValue,
// MeteorLayers) are not here: only the spawner reads them, so they are its own members.
#include "frame/shared_types.h"
#include "frame/plug.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace rb::game::shared {

struct WaveController {
    // true: spawning of meteors and bonuses is on; false: off.
    static inline StaticEvent<bool> WaveStatus;
};

// The main gun and the beams (MainLaser, LuchController) have no members here: every caller can
// include guns/main_laser.h and guns/luch_controller.h and call them directly.

struct AutoLaserController {
    // Every side gun picks a new target. Fallback: nothing.
    static inline Plug<void()> UpdateTarget{[] {}};
    // Side guns follow (true) or stop following (false) the main gun's beam. Fallback: nothing.
    static inline Plug<void(bool)> UpdateMainTarget{[](bool) {}};
    // A side gun's target meteor. Fallback: none.
    static inline Plug<game::MeteorController*(const game::AutoLaserController&)> TargetMeteor{
        [](const game::AutoLaserController&) -> game::MeteorController* { return nullptr; }};
    // The side gun is still turning to its target. Fallback: false.
    static inline Plug<bool(const game::AutoLaserController&)> isMoveToTarget{
        [](const game::AutoLaserController&) { return false; }};
};

struct MainAutoLaserController {
    // The main gun picks a new target when auto mining is on and the player is not aiming.
    // Fallback: nothing.
    static inline Plug<void()> UpdateTarget{[] {}};
    // Auto aiming of the main gun on / off. Fallback: nothing.
    static inline Plug<void(bool)> ChangeStatus{[](bool) {}};
    // The main gun's automatic target meteor / the bonus it aims at first. Fallback: none.
    static inline Plug<game::MeteorController*()> TargetMeteor{[]() -> game::MeteorController* { return nullptr; }};
    static inline Plug<game::BonusClass*()> TargetBonus{[]() -> game::BonusClass* { return nullptr; }};
    // The main gun is still turning to its target. Fallback: false.
    static inline Plug<bool()> isMoveToTarget{[] { return false; }};
};

struct AutoLaserToggle {
    // Restore the auto-mining switch from the saved state (start-up, 0.25 s in). Fallback: nothing.
    static inline Plug<void()> Check{[] {}};
};

}  // namespace rb::game::shared
