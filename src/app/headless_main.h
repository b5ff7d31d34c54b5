#pragma once
// The headless runner: the game scene without a window, stepped with a fixed 1/60 s as fast as
// the CPU allows, then one line of JSON on stdout.
//
// Summary keys, in this order, then the figures of RunSummary in the order they were added:
//   seconds                game seconds stepped (frames / 60; the game clock shows the same
//                          while the game runs at normal speed)
//   frames                 frames stepped
//   wall_seconds           wall-clock seconds spent stepping the frames (the only key that
//                          differs between two runs with the same seed and options)
//   seed                   the random seed
//   allocations_per_frame  heap allocations per frame over the steady state: every frame
//                          after the warm-up (see SteadyStateStart)
// and, last of all, "saved": whether the last flush at the end of the run reached the store.
#include <cstdint>
#include <iosfwd>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/services/launch_options.h"

namespace rb {
class RunTrace;
}

namespace rb::app {

inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// A trace (--trace) gets a row after every this many frames: one game minute.
inline constexpr int64_t kTraceRowFrames = 3600;

// Frames of a run of that many game seconds: at least one, and a part-frame counts as a frame.
int64_t FramesFor(double seconds);

// The first frame of the steady state: after the first 10% of the frames, and never before
// 2 s (120 frames) of play, so start-up work (first Start hooks, pools and lists filling up,
// the first scheduled calls) is left out. Short runs measure their second half.
int64_t SteadyStateStart(int64_t frames);

struct HeadlessStats {
    int64_t frames = 0;         // frames stepped (fewer than asked when the game quit itself)
    int64_t steadyFrames = 0;   // of those, frames in the steady state
    uint64_t steadyAllocations = 0;
    double wallSeconds = 0;
};

class AbsenceRunner;

// Steps `frames` frames of kHeadlessFrameSeconds, stopping early if the application quit or a
// stop signal arrived (StopSignals), and counts the allocations of the frames from
// SteadyStateStart(frames) on. With a trace, a row after every kTraceRowFrames frames except the
// last frame: the caller writes the last row itself once the game has quit, so that it shows
// what the summary shows. With `absences`, a game sent to the background is brought back after
// each frame (see autoplay_rewards.h).
HeadlessStats StepHeadless(Engine& engine, int64_t frames, RunTrace* trace = nullptr, AbsenceRunner* absences = nullptr);

// The runner's own keys, then the RunSummary figures.
nlohmann::ordered_json HeadlessSummary(const HeadlessStats& stats, uint64_t seed);

// Builds the game scene, steps options.seconds of game time (less when SIGINT or SIGTERM
// arrives), quits the application, flushes the store and writes the summary line to `out`. With
// options.trace, also the trace file (a row per game minute and one at the end). Returns the
// exit code: 1 when the trace could not be written.
// The device clock starts at --clock, or at the real time of the start, and advances with the
// game clock; a game sent to the background (the back key) comes back after an absence drawn from
// the seed, which moves the device clock on.
int RunHeadless(const LaunchOptions& options, std::ostream& out);

}  // namespace rb::app
