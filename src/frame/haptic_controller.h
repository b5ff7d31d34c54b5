#pragma once
// HapticController: the gate in front of the device's vibrator. Only the two strongest kinds of
// feedback vibrate, and only while the player's switch (`Enable`) and the global audio gate
// (SoundController::isEnable) are both on; every other kind is accepted and does nothing.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/statics.h"
#include "platform/ui/pointer_event.h"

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

// Light press feedback on a button: asks for ImpactLight whenever a pointer goes down on its
// object (next to the button, which hears the same press).
class ButtonHaptick : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEvent&) override { HapticController::UseHaptic(HapticList::ImpactLight); }
};

}  // namespace rb::game
