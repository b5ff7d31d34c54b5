// Frames per wall second of the headless runner: the empty scene (what the engine itself costs
// per frame; the target is at least 100 000) and the game scene as it stands. Both step through
// the runner's own loop, the way `rockbeam --headless` does. And one whole game day of
// `rockbeam --headless --autoplay` (seed 1), which must allocate nothing after its warm-up.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/alloc_counter.h"
#include "app/headless_main.h"
#include "frame/save_keys.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "scene/game_scene.h"

namespace {

// Steps one headless minute (3600 frames) per iteration and reports frames per second of wall
// time and the allocations per steady-state frame beside it.
void StepMinutes(benchmark::State& state, rb::Engine& engine) {
    constexpr int64_t kFrames = 3600;
    rb::app::StepHeadless(engine, 600);  // warm up: first Start hooks, lists reserved
    uint64_t allocations = 0;
    int64_t steadyFrames = 0;
    for (auto _ : state) {
        const auto stats = rb::app::StepHeadless(engine, kFrames);
        allocations += stats.steadyAllocations;
        steadyFrames += stats.steadyFrames;
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFrames), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0.0;
}

void BM_HeadlessEmptyScene(benchmark::State& state) {
    rb::Engine engine;
    StepMinutes(state, engine);
}
BENCHMARK(BM_HeadlessEmptyScene)->Unit(benchmark::kMillisecond);

void BM_HeadlessGameScene(benchmark::State& state) {
    rb::LaunchOptions options;
    options.headless = true;
    options.seconds = rb::LaunchOptions::kDefaultHeadlessSeconds;
    rb::LaunchOptions::Scope scope(options);
    rb::Engine engine;
    rb::game::BuildGameScene(engine, options);
    StepMinutes(state, engine);
}
BENCHMARK(BM_HeadlessGameScene)->Unit(benchmark::kMillisecond);

// A game day of autoplay as the program plays it (its store on a fresh data folder, its runner,
// its summary). Fails when the summary counts any allocation after the warm-up; reports the
// count, the game seconds per wall second and the wall time.
void BM_AutoplayDay(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "rockbeam-day-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    rb::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = 24 * 60 * 60;
    options.seed = 1;
    options.dataDir = folder;
    nlohmann::json summary;
    for (auto _ : state) {
        rb::PrefsStore store;
        store.SetKnownKeys(rb::game::SaveKeys::kAll);
        if (!store.Open(options.dataDir).ok()) {
            state.SkipWithError("the data folder cannot be opened");
            break;
        }
        rb::Prefs::Install(&store);
        const rb::LaunchOptions::Scope scope(options);
        std::ostringstream out;
        rb::app::RunHeadless(options, out);
        rb::Prefs::Install(nullptr);
        summary = nlohmann::json::parse(out.str(), nullptr, false);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!summary.is_object() || !summary.contains("allocations_per_frame")) {
        state.SkipWithError("no summary");
        return;
    }
    const double perFrame = summary["allocations_per_frame"].get<double>();
    const double steadyFrames = static_cast<double>(summary["frames"].get<int64_t>() - rb::app::SteadyStateStart(summary["frames"].get<int64_t>()));
    state.counters["allocations_after_warm_up"] = std::round(perFrame * steadyFrames);
    state.counters["game_s_per_wall_s"] = summary["seconds"].get<double>() / summary["wall_seconds"].get<double>();
    state.counters["wall_seconds"] = summary["wall_seconds"].get<double>();
    if (perFrame != 0.0) state.SkipWithError("the day allocated after its warm-up");
}
BENCHMARK(BM_AutoplayDay)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
