/*
 * Turns a feedback request into one device vibration once both switches, and then the kind of
 * feedback, have let it through.
 */
#include "frame/haptic_controller.h"

#include "frame/sound_controller.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

namespace rb::game {

void HapticController::UseHaptic(HapticList feedback) {
    if (!Enable || !SoundController::isEnable) return;
    if (feedback != HapticList::ImpactHeavy && feedback != HapticList::NotificationError) return;
    Services::device().Vibrate();
}

}  // namespace rb::game
