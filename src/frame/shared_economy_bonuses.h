#pragma once
// Shared members owned by the bonus subsystem (see plug.h for the conventions).
// Money is signed 64-bit; "node" arguments are scene objects.
#include <cstdint>

#include "frame/shared_types.h"
#include "frame/plug.h"
#include "platform/core/event.h"
#include "platform/core/statics.h"

namespace rb::game::shared {

struct BonusClass {
    // The main beam holds a bonus.
    static inline StaticValue<bool> isActive{false};
};

struct IceBonus {
    // A freeze is running.
    static inline StaticValue<bool> isOn{false};
    // A freeze starts (true) or ends (false).
    static inline StaticEvent<bool> FreezeStatus;
};

struct SpeedController {
    // The speed slider's value: the meteor speed factor in percent, 100 normal, 40 in a freeze.
    // Fallback: 100.
    static inline Plug<float()> SpeedSlider{[] { return 100.0f; }};
};

struct BonusCrystalController {
    // Roll whether a new meteor carries a crystal. Fallback: false.
    static inline Plug<bool()> GetBonus{[] { return false; }};
    // Drop a crystal worth `count` at the meteor. Fallback: nothing.
    static inline Plug<void(GameObject*, int64_t)> AddBonus{[](GameObject*, int64_t) {}};
};

struct BonusLevelUpController {
    // Roll whether a new meteor carries the free-upgrade bonus. Fallback: false.
    static inline Plug<bool()> GetBonus{[] { return false; }};
    // Drop the free-upgrade bonus at the meteor. Fallback: nothing.
    static inline Plug<void(GameObject*)> AddBonus{[](GameObject*) {}};
};

struct BonusSuperLaser {
    // Roll whether a new meteor carries the super laser. Fallback: false.
    static inline Plug<bool()> GetBonus{[] { return false; }};
    // Start / end the super laser. Fallback: nothing.
    static inline Plug<void()> ActivateSuperLaser{[] {}};
    static inline Plug<void()> DeactivateSuperLaser{[] {}};
    // Super laser running; a super-laser meteor exists.
    static inline StaticValue<bool> isOn{false};
    static inline StaticValue<bool> isSpawn{false};
    // Setting: speed-up of the mining tick while the super laser runs. Fallback: 2.
    static inline Plug<float()> PowerPercent{[] { return 2.0f; }};
    // The super laser goes on (true) or off (false), with its power.
    static inline StaticEvent<bool, float> SuperLaserStatus;
};

struct PrizeController {
    // Offer a chest prize. Fallback: nothing.
    static inline Plug<void(int32_t)> OpenPrize{[](int32_t) {}};
    // No prize is being offered; a chest may spawn.
    static inline StaticValue<bool> isEnable{true};
};

}  // namespace rb::game::shared
