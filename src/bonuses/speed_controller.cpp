/*
 * Answers the current speed factor even when no slider is assigned.
 */
#include "bonuses/speed_controller.h"

namespace rb::game {

float SpeedController::Value() const {
    const Slider* slider = SpeedSlider.Get();
    return slider ? slider->value() : kNormal;
}

}  // namespace rb::game
