// CPU time of drawing one frame without a GPU, at the window's default size (540 x 960):
// everything the window does per frame except handing the picture to the window system.
//
//   BM_DrawGameScene  the game scene after 30 s of play (whatever of the game exists)
//   BM_DrawFullField  the same scene plus twice the busiest field a long headless run shows
//                     (6 meteors on screen at its peak): 12 more meteors with their rings, 3 beams,
//                     2 bursts of 120 particles and 6 labels
//   ..._SdlSoftware   the same through SDL's own software renderer, for comparison: the window
//                     uses our rasteriser (cpu_raster.h) when there is no GPU
//
// Time is the drawing only (the engine step between frames is left out); counters give the draw
// calls, triangles and heap allocations per drawn frame, operator new and SDL's own together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_allocations.h"
#include "platform/services/launch_options.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"

namespace {

void AddFullField(rb::Scene& scene) {
    rb::Scene::Construction building(scene);
    rb::Random random(7);
    for (int i = 0; i < 12; ++i) {
        rb::GameObject* go = scene.CreateObject("Rock");
        go->SetLocalPosition({-4.5f + static_cast<float>(i % 4) * 3.0f, -4.0f + static_cast<float>(i / 4) * 4.5f, 0});
        auto* shape = go->AddComponent<rb::ShapeRenderer>();
        shape->SetRock(0.6f + 0.1f * static_cast<float>(i % 5), 12, 0.3f, random);
        shape->SetColor(rb::Color::Hex(0x6B5F57));
        shape->SetRingColor(rb::Color::Hex(0xFF8A00));
        shape->SetRingWidth(0.18f);
    }
    for (int i = 0; i < 3; ++i) {
        rb::GameObject* go = scene.CreateObject("Beam");
        go->SetLocalPosition({-3.0f + static_cast<float>(i) * 3.0f, -2.0f, 0});
        go->SetLocalRotation(-20.0f + 20.0f * static_cast<float>(i));
        auto* beam = go->AddComponent<rb::SpriteRenderer>(rb::Sprites::Id("beam"), rb::Vec2{0.35f, 12.0f},
                                                          rb::Color::Hex(0xFF3040));
        beam->SetSortingOrder(5);
    }
    for (int i = 0; i < 2; ++i) {
        rb::GameObject* go = scene.CreateObject("Burst");
        go->SetLocalPosition({-3.0f + 2.0f * static_cast<float>(i), 3.0f, 0});
        go->AddComponent<rb::ParticleSystem>(rb::ParticleSettings{.maxParticles = 120,
                                                                  .startLifetime = {0.4f, 0.8f}, .rateOverTime = 200, .shape = rb::ParticleShape::Circle});
    }
    rb::RectTransform* canvasRect = rb::RectTransform::Create(scene, "BenchCanvas");
    canvasRect->gameObject().AddComponent<rb::Canvas>();
    for (int i = 0; i < 6; ++i) {
        rb::RectTransform* rt = rb::RectTransform::Create(scene, "Label", &canvasRect->gameObject());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, -600.0f + 100.0f * static_cast<float>(i)}, {600, 80});
        rt->gameObject().AddComponent<rb::Text>()->SetText("+$ 12\u200A345");
    }
}

void Draw(benchmark::State& state, bool fullField, rb::sdl::Offscreen::Path path) {
    rb::sdl::InstallAllocationCounter();
    rb::LaunchOptions options;
    options.headless = true;
    rb::LaunchOptions::Scope scope(options);
    rb::Engine engine;
    rb::game::BuildGameScene(engine, options);
    if (fullField) AddFullField(engine.scene());
    for (int i = 0; i < 30 * 60; ++i) engine.Step(1.0f / 60.0f);
    rb::sdl::Offscreen screen(540, 960, path);
    if (!screen.ok()) {
        state.SkipWithError(screen.error().c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) {  // warm up: glyphs, buffers
        engine.Step(1.0f / 60.0f);
        screen.Draw();
    }
    uint64_t allocations = 0, sdlAllocations = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        const uint64_t before = rb::alloc::Count() + rb::sdl::SdlAllocations();
        const uint64_t sdlBefore = rb::sdl::SdlAllocations();
        const auto t0 = std::chrono::steady_clock::now();
        screen.Draw();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += rb::alloc::Count() + rb::sdl::SdlAllocations() - before;
        sdlAllocations += rb::sdl::SdlAllocations() - sdlBefore;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["draw_calls"] = screen.drawCalls();
    state.counters["triangles"] = screen.triangles();
    state.counters["sdl_allocations_per_frame"] =
        state.iterations() > 0 ? static_cast<double>(sdlAllocations) / static_cast<double>(state.iterations()) : 0.0;
    state.counters["allocations_per_frame"] =
        state.iterations() > 0 ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
}

using Path = rb::sdl::Offscreen::Path;
void BM_DrawGameScene(benchmark::State& state) { Draw(state, false, Path::Cpu); }
BENCHMARK(BM_DrawGameScene)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_DrawFullField(benchmark::State& state) { Draw(state, true, Path::Cpu); }
BENCHMARK(BM_DrawFullField)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_DrawGameScene_SdlSoftware(benchmark::State& state) { Draw(state, false, Path::SdlSoftware); }
BENCHMARK(BM_DrawGameScene_SdlSoftware)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_DrawFullField_SdlSoftware(benchmark::State& state) { Draw(state, true, Path::SdlSoftware); }
BENCHMARK(BM_DrawFullField_SdlSoftware)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
