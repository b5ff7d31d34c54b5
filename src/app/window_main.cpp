#include "app/window_main.h"

#include <iostream>

#include "app/exit_codes.h"

namespace rb::app {

int RunWindow(const LaunchOptions&) {
    std::cerr << "rockbeam: window mode is not built yet; run with --headless\n";
    return kExitFailure;
}

}  // namespace rb::app
