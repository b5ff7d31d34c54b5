#pragma once
// Window mode: the game in a portrait window. The desktop backend replaces window_main.cpp.
#include "platform/services/launch_options.h"

namespace rb::app {

// Plays until the window is closed (or options.seconds of game time when set). Returns the
// exit code.
int RunWindow(const LaunchOptions& options);

}  // namespace rb::app
