// Frames per wall second of the headless runner: the empty scene (what the engine itself costs
// per frame; the target is at least 100 000) and the game scene as it stands. Both step through
// the runner's own loop, the way `rockbeam --headless` does.
#include <benchmark/benchmark.h>

#include "app/alloc_counter.h"
#include "app/headless_main.h"
#include "platform/services/launch_options.h"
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

}  // namespace

BENCHMARK_MAIN();
