#pragma once
// What the `rockbeam` program was started with: the few things a phone would otherwise provide
// (data folder, device language) plus how to run (window or headless, for how long, which seed).
//
// The program fills it from the command line and publishes it with SetCurrent() before the
// engine and the scene are built; the game and the services read LaunchOptions::Current().
// Tests that need other values set them with a LaunchOptions::Scope, which puts the previous
// ones back. Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/binary_date.h"

namespace rb {

struct LaunchOptions {
    // Game seconds of a headless run when --seconds is not given.
    static constexpr double kDefaultHeadlessSeconds = 60;
    // The longest run --seconds accepts: one day of game time in the window, 30 game days
    // headless (a designer's long sweep).
    static constexpr double kMaxSeconds = 86400;
    static constexpr double kMaxHeadlessSeconds = 30 * 86400;

    // Run without a window, stepping a fixed 1/60 s as fast as the CPU allows.
    bool headless = false;
    // Game seconds to run before quitting. 0: no limit (a window stays until it is closed).
    // A headless run always has a limit.
    double seconds = 0;
    // Seed of the engine's random generator; the same seed and options give the same run.
    uint64_t seed = 1;
    // The player's data folder (saved state, analytics log). Absolute once the program set it.
    std::filesystem::path dataDir;
    // The device's language, as an English name ("English", "Russian", ...).
    std::string language = "English";
    // A simulated player plays instead of the mouse.
    bool autoplay = false;
    // The fastest --reminder-speed.
    static constexpr double kMaxReminderSpeed = 1'000'000;
    // Window mode, for tests: the desktop's reminders come due this many times sooner.
    double remindersTimeScale = 1;
    // Window mode only: where to write a PNG capture of the window. Empty: none.
    std::filesystem::path screenshot;
    // Window mode only: where to write the texts of the last frame drawn, one line each. Empty: none.
    std::filesystem::path screenTexts;
    // Where the device clock starts (UTC, --clock); it then advances with the game clock. Empty:
    // the system clock (a headless run starts it at the system time instead, see headless_main.h).
    std::optional<BinaryDate::TimePoint> clock;
    // Headless only: a CSV file of the run counters, one row per game minute. Empty: none.
    std::filesystem::path trace;
    // Set: no game runs; the saved state is written to this file ("-": stdout) and the program
    // exits (--export-save).
    std::string exportSave;
    // Set: no game runs; the saved state is replaced by the document in this file (--import-save).
    std::filesystem::path importSave;
    // The economy's numbers changed from their defaults (--tuning FILE), by name, already
    // checked; the game applies them while it builds its scene.
    std::vector<std::pair<std::string, double>> tuning;

    // The options of this launch (defaults until the program sets them).
    static const LaunchOptions& Current() { return Storage(); }
    static void SetCurrent(LaunchOptions options) { Storage() = std::move(options); }

    // Sets the options for a scope and restores the previous ones when it ends.
    class Scope;

private:
    static LaunchOptions& Storage() {
        static LaunchOptions current;
        return current;
    }
};

class LaunchOptions::Scope {
public:
    explicit Scope(LaunchOptions options) : previous_(Current()) { SetCurrent(std::move(options)); }
    ~Scope() { SetCurrent(std::move(previous_)); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    LaunchOptions previous_;
};

}  // namespace rb
