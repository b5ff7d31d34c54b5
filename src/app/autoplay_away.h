#pragma once
// The simulated player's trip away from the game, in headless runs only: once, a while into the
// run, it lifts its finger and presses the back key, which sends the game to the background; the
// headless runner brings it back after an absence (AbsenceRunner, autoplay_rewards.h). Leaving schedules the
// reminders and coming back cancels them, so the summary shows both. In the window the back key
// would minimise it for good, so the player there never leaves.
#include <memory>

#include "app/autoplay.h"

namespace rb::app {

std::unique_ptr<AutoplayErrand> MakeAwayErrand(uint64_t seed);

}  // namespace rb::app
