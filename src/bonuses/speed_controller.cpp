/*
 * Reads the speed percentage from the slider on demand, with the shared hook looking up the
 * singleton at each read.
 */
#include "bonuses/speed_controller.h"

#include "frame/shared_economy_bonuses.h"

namespace rb::game {

float SpeedController::Value() const {
    const Slider* slider = SpeedSlider.Get();
    return slider ? slider->value() : kNormal;
}

void SpeedController::InstallPlugs() {
    shared::SpeedController::SpeedSlider.Set([] { return SpeedController::Single()->Value(); });
}

}  // namespace rb::game
