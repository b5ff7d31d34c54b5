#pragma once
// HapticController: the gate in front of the device's vibrator. Only the two strongest kinds of
// feedback vibrate, and only while the player's switch (`Enable`) and the global audio gate
// (SoundController::isEnable) are both on; every other kind is accepted and does nothing.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/statics.h"

namespace rb::game {

enum class HapticList : int32_t {
    NotificationSuccess = 0,
    NotificationWarning = 1,
    NotificationError = 2,
    ImpactLight = 3,
    ImpactMedium = 4,
    ImpactHeavy = 5,
    Selection = 6,
    ImpactHeavyWithoutVibro = 7,
};

class HapticController {
public:
    // The player's vibration switch; the settings window sets it from the saved "HapticOn".
    static inline StaticValue<bool> Enable{false};

    // Vibrates once for ImpactHeavy and NotificationError when both gates are open.
    static void UseHaptic(HapticList feedback);

    HapticController() = delete;
};

// Light press feedback on a button: the user-interface layer calls OnPointerDown when a pointer
// goes down on the button's object.
class ButtonHaptick : public Component {
public:
    void OnPointerDown() { HapticController::UseHaptic(HapticList::ImpactLight); }
};

}  // namespace rb::game
