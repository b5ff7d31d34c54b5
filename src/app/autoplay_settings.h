#pragma once
// The simulated player's visits to the settings window: now and then it lifts its finger, taps
// the settings button, waits for the window to open, tries each switch (flips it and flips it
// back, so the run's sound and vibration stay as they were), and closes the window with its
// close button. It never taps the privacy button: that would start the desktop's browser.
#include <memory>

#include "app/autoplay.h"

namespace rb::app {

std::unique_ptr<AutoplayErrand> MakeSettingsErrand(uint64_t seed);

}  // namespace rb::app
