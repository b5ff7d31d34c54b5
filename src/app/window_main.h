#pragma once
// Window mode: the game in a portrait window (platform/sdl/game_window.h), stepped with real
// time, drawn every frame, with sound when there is an audio device.
#include "platform/services/launch_options.h"

namespace rb::app {

// Plays until the window is closed or the game quits (or options.seconds of wall time from the
// first frame, when set; options.screenshot then gets the last frame as a PNG). Returns the exit
// code: 0, or 1 when the window cannot open or the screenshot cannot be written.
int RunWindow(const LaunchOptions& options);

}  // namespace rb::app
