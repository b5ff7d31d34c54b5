#include "app/headless_main.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "app/alloc_counter.h"
#include "app/autoplay.h"
#include "app/autoplay_rewards.h"
#include "app/exit_codes.h"
#include "app/stop_signals.h"
#include "platform/core/log.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/services/run_summary.h"
#include "platform/services/run_trace.h"
#include "platform/store/prefs.h"
#include "scene/game_scene.h"

namespace rb::app {

int64_t FramesFor(double seconds) {
    // The tolerance keeps a whole number of frames (1.3 s = 78 frames) from rounding up to one
    // more because seconds * 60 came out a hair above it.
    const double frames = std::ceil(seconds / static_cast<double>(kHeadlessFrameSeconds) - 1e-6);
    return std::max<int64_t>(1, static_cast<int64_t>(frames));
}

int64_t SteadyStateStart(int64_t frames) {
    constexpr int64_t kWarmUpFrames = 120;
    const int64_t start = std::max(frames / 10, kWarmUpFrames);
    return std::min(start, frames / 2);
}

HeadlessStats StepHeadless(Engine& engine, int64_t frames, RunTrace* trace, AbsenceRunner* absences) {
    HeadlessStats stats;
    const int64_t steadyStart = SteadyStateStart(frames);
    uint64_t allocationsAtStart = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < frames && !engine.quitRequested() && !StopRequested(); ++i) {
        if (i == steadyStart) allocationsAtStart = alloc::Count();
        engine.Step(kHeadlessFrameSeconds);
        ++stats.frames;
        if (absences) absences->AfterFrame(engine);
        if (trace && stats.frames % kTraceRowFrames == 0 && stats.frames < frames)
            trace->WriteRow(static_cast<double>(stats.frames) / 60.0);
    }
    const auto wallEnd = std::chrono::steady_clock::now();
    if (stats.frames > steadyStart) {
        stats.steadyFrames = stats.frames - steadyStart;
        stats.steadyAllocations = alloc::Count() - allocationsAtStart;
    }
    stats.wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
    return stats;
}

nlohmann::ordered_json HeadlessSummary(const HeadlessStats& stats, uint64_t seed) {
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    summary["seconds"] = static_cast<double>(stats.frames) / 60.0;
    summary["frames"] = stats.frames;
    // Microseconds are all a wall clock can honestly tell here.
    summary["wall_seconds"] = std::round(stats.wallSeconds * 1e6) / 1e6;
    summary["seed"] = seed;
    summary["allocations_per_frame"] =
        stats.steadyFrames > 0 ? static_cast<double>(stats.steadyAllocations) / static_cast<double>(stats.steadyFrames)
                               : 0.0;
    RunSummary::AppendTo(summary);
    return summary;
}

int RunHeadless(const LaunchOptions& options, std::ostream& out) {
    // stdout carries the summary only; warnings and errors still reach stderr.
    Log::SetQuiet(true);
    const StopSignals signals;
    EngineSettings settings;
    settings.seed = options.seed;
    // Without --clock the device clock starts at the real time and then follows the game clock
    // like a set one, so the dates a run sees do not depend on how fast it was stepped.
    std::optional<LaunchOptions::Scope> clock;
    if (!options.clock) {
        LaunchOptions withClock = options;
        withClock.clock = std::chrono::time_point_cast<BinaryDate::Ticks>(std::chrono::system_clock::now());
        clock.emplace(std::move(withClock));
    }
    Engine engine(settings);  // resets every static, the summary's figures included
    AbsenceRunner absences(options.seed);
    game::BuildGameScene(engine, options);
    StartAutoplay(engine, options);
    // Opened once the scene has added its counters: they are the trace's columns.
    RunTrace trace;
    std::string error;
    if (!options.trace.empty() && !trace.Open(options.trace, error)) {
        std::cerr << "rockbeam: " << error << '\n';
        return kExitFailure;
    }
    // The first row shows where the run starts, before any frame.
    if (trace.isOpen()) trace.WriteRow(0.0);
    const HeadlessStats stats = StepHeadless(engine, FramesFor(options.seconds), trace.isOpen() ? &trace : nullptr,
                                             &absences);
    engine.Quit();
    bool traced = true;
    if (trace.isOpen()) {
        trace.WriteRow(static_cast<double>(stats.frames) / 60.0);
        traced = trace.Close(error);
        if (!traced) std::cerr << "rockbeam: " << error << '\n';
    }
    // The last flush, here rather than after the summary, so that the summary can say whether
    // what it reports reached the disk.
    const bool saved = Prefs::Save();
    nlohmann::ordered_json summary = HeadlessSummary(stats, options.seed);
    summary["saved"] = saved;
    out << summary.dump() << '\n';
    out.flush();
    return out && traced ? kExitOk : kExitFailure;
}

}  // namespace rb::app
