// Step cost of the engine core against the number of objects: it must grow linearly.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace {

// Times one engine step over n moving objects, each with an idle child, at two sizes so that the
// cost per object can be compared. A static switch drops the repeating calls, and with them the
// tweens, for a second variant. An empty engine gives the fixed cost beneath both.
class Mover : public rb::Component {
public:
    void Update() override {
        auto p = gameObject().localPosition();
        gameObject().SetLocalPosition({p.x + rb::Time::deltaTime(), p.y, p.z});
    }
    void OnEnable() override { if (kSchedule) InvokeRepeating(&Mover::Tick, 0.1f, 0.1f); }
    static inline bool kSchedule = true;
    void Tick() {
        ++ticks;
        // Two loops of 0.05 s fill the 0.1 s repeat interval, so one tween ends about when the
        // next begins.
        rb::tw::Scale(&gameObject(), 1.1f, 0.05f).SetLoops(2, rb::LoopType::Yoyo);
    }
    int ticks = 0;
};

class Idle : public rb::Component {};  // no per-frame hooks: must cost nothing per frame

void BM_CoreStep(benchmark::State& state) {
    rb::Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* g = engine.scene().CreateObject("m");
        g->AddComponent<Mover>();
        g->AddComponent<Idle>();
        engine.scene().CreateObject("child", g)->AddComponent<Idle>();
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    // The inverted rate is time / (iterations * n), so equal values at 200 and 2000 mean linear
    // growth. One unit is a parent plus its child.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreStep)->Arg(200)->Arg(2000);

void BM_CoreStepNoCalls(benchmark::State& state) {
    // Set before the scene is built, because OnEnable reads it.
    Mover::kSchedule = false;
    BM_CoreStep(state);
    Mover::kSchedule = true;
}
BENCHMARK(BM_CoreStepNoCalls)->Arg(200)->Arg(2000);

void BM_EmptyStep(benchmark::State& state) {
    rb::Engine engine;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyStep);

}  // namespace

BENCHMARK_MAIN();
