#pragma once
// The reminder scheduler of the scene (start-up makes sure it exists through its plug) and the
// headless summary's "reminders" figure: reminders scheduled during the run, and those still
// pending at its end.
#include "platform/core/scene.h"

namespace rb::game {

void AddReminderObjects(Scene& scene);

}  // namespace rb::game
