// Cost of the tween stage against the number of running tweens (it must grow linearly), of a
// create/kill cycle on a warm pool, and of sequences. "allocs" counts heap allocations per
// iteration and must read 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/alloc_counter.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"

namespace {

// One step of a 60 Hz frame, so the 60 warm-up steps in the benchmarks below advance one second of
// play.
constexpr float kDt = 1.0f / 60.0f;

void BM_TweenStep(benchmark::State& state) {
    rb::Engine engine;
    const int n = static_cast<int>(state.range(0));
    // Room for one tween per object is made before the first is created, so growing the storage is
    // no part of the measured steps.
    rb::TweenSystem::Get().SetCapacity(n, 0);
    for (int i = 0; i < n; ++i) {
        rb::GameObject* g = engine.scene().CreateObject("t");
        // The four kinds get equal shares at each size: n = 20 gives 5 tweens of each, n = 2000
        // gives 500. Looping with -1 keeps them running, so the load stays at n however many
        // iterations are run.
        switch (i % 4) {
            case 0: rb::tw::Move(g, {1, 2, 0}, 0.5f).SetLoops(-1, rb::LoopType::Yoyo); break;
            case 1: rb::tw::Scale(g, 2.0f, 0.7f).SetEase(rb::Ease::OutBack).SetLoops(-1); break;
            case 2: rb::tw::LocalRotate(g, 180.0f, 0.3f).SetLoops(-1, rb::LoopType::Incremental); break;
            case 3: rb::tw::ShakePosition(g, 1.0f, 0.5f, 30).SetLoops(-1); break;
        }
    }
    // One second is longer than the longest duration here (0.7 s), so each tween has passed a loop
    // end before counting starts. What a first start or first restart costs stays out of the
    // result.
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state) engine.Step(kDt);
    // The count was read after the warm-up, so setup is left out. kAvgIterations divides the
    // difference by the iterations: 50 allocations over 1000 steps would read 0.05, so even a rare
    // allocation shows.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(rb::alloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    // Items are tween updates, so with linear cost items/s stays about level from 20 to 2000
    // tweens; a falling rate means each tween gets dearer as the number grows.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenStep)->Arg(20)->Arg(200)->Arg(2000);

// One kind at a time, to tell the kinds apart in the mix above.
class Gauge : public rb::Component {
public:
    float value = 0;
};

// The values travel as benchmark arguments, which are int64_t, hence the underlying type. They
// also appear in the run's name: kScale is 2 and shows as kind:2, so reordering the list changes
// what older results refer to.
enum Kind : int64_t { kMove, kLocalMove, kScale, kRotate, kFloat, kShake, kPunch };

void BM_TweenStepKind(benchmark::State& state) {
    rb::Engine engine;
    const auto kind = static_cast<Kind>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    rb::TweenSystem::Get().SetCapacity(n, 0);
    rb::GameObject* parent = engine.scene().CreateObject("parent");
    for (int i = 0; i < n; ++i) {
        // Only the local move gets a parent, so its local and world positions are separate things;
        // the other kinds run on root objects. The parent itself is never tweened.
        rb::GameObject* g = engine.scene().CreateObject("t", kind == kLocalMove ? parent : nullptr);
        switch (kind) {
            case kMove: rb::tw::Move(g, {1, 2, 0}, 0.5f).SetLoops(-1, rb::LoopType::Yoyo); break;
            case kLocalMove: rb::tw::LocalMove(g, {1, 2, 0}, 0.5f).SetLoops(-1, rb::LoopType::Yoyo); break;
            case kScale: rb::tw::Scale(g, 2.0f, 0.7f).SetEase(rb::Ease::OutBack).SetLoops(-1); break;
            case kRotate: rb::tw::LocalRotate(g, 180.0f, 0.3f).SetLoops(-1, rb::LoopType::Incremental); break;
            case kFloat: {
                Gauge* gauge = g->AddComponent<Gauge>();
                // Both lambdas hold the raw component pointer, so the gauge must outlive its
                // tween; nothing destroys it while the steps run.
                rb::tw::To(gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1.0f, 0.4f)
                    .SetLoops(-1, rb::LoopType::Yoyo);
                break;
            }
            case kShake: rb::tw::ShakePosition(g, 1.0f, 0.5f, 30).SetLoops(-1); break;
            case kPunch: rb::tw::PunchScale(g, {0.2f, 0.2f, 0}, 0.4f).SetLoops(-1); break;
        }
    }
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state) engine.Step(kDt);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(rb::alloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * n);
}
// The product of seven kinds and one size gives seven runs, each with 200 tweens of a single kind.
BENCHMARK(BM_TweenStepKind)
    ->ArgNames({"kind", "n"})
    ->ArgsProduct({{kMove, kLocalMove, kScale, kRotate, kFloat, kShake, kPunch}, {200}});

void BM_SequenceStep(benchmark::State& state) {
    rb::Engine engine;
    const int n = static_cast<int>(state.range(0));
    // Each sequence holds two scale tweens, so n = 200 asks for 400 tweens and 200 sequences. The
    // interval and the callback are not counted as tweens.
    rb::TweenSystem::Get().SetCapacity(2 * n, n);
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        rb::GameObject* g = engine.scene().CreateObject("s");
        rb::tw::NewSequence()
            .Append(rb::tw::Scale(g, 1.07f, 0.25f))
            .Append(rb::tw::Scale(g, 1.0f, 0.15f))
            .AppendInterval(0.3f)
            .AppendCallback([&calls] { ++calls; })
            .SetLoops(-1);
    }
    // One round lasts 0.25 + 0.15 + 0.3 = 0.7 s, so this second of warm-up takes each sequence
    // through its callback and over its first restart.
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state) engine.Step(kDt);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(rb::alloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * n);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SequenceStep)->Arg(20)->Arg(200);

// A longer timeline: eight steps one after the other, so at any time one child plays and seven
// wait or are done. items/s counts children.
void BM_SequenceStepLong(benchmark::State& state) {
    rb::Engine engine;
    const int n = static_cast<int>(state.range(0));
    constexpr int kChildren = 8;
    // Room for the eight children and one more per sequence: n = 200 asks for 1800 tweens and 200
    // sequences.
    rb::TweenSystem::Get().SetCapacity((kChildren + 1) * n, n);
    for (int i = 0; i < n; ++i) {
        rb::GameObject* g = engine.scene().CreateObject("s");
        rb::Sequence s = rb::tw::NewSequence();
        // The targets are x = 0 to 7 at 0.1 s each, 0.8 s one way. The one-second warm-up
        // therefore passes the turn, and the yoyo has already begun to play the children backwards
        // when counting starts.
        for (int k = 0; k < kChildren; ++k) s.Append(rb::tw::LocalMoveX(g, static_cast<float>(k), 0.1f));
        s.SetLoops(-1, rb::LoopType::Yoyo);
    }
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state) engine.Step(kDt);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(rb::alloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * n * kChildren);
}
BENCHMARK(BM_SequenceStepLong)->Arg(200);

// Create a tween with an id and a callback, then kill it by id: the cost of a short-lived tween.
void BM_TweenCreateKill(benchmark::State& state) {
    rb::Engine engine;
    rb::GameObject* g = engine.scene().CreateObject("c");
    int calls = 0;
    // One create and kill before the count is read, so what the first tween sets up is not charged
    // to the loop.
    rb::tw::MoveX(g, 1.0f, 1.0f).SetId("warm").Kill();
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state) {
        // No engine step runs between create and kill, so the tween never advances. The id is
        // built twice and both must compare equal: if Kill missed, one more live tween would pile
        // up per iteration.
        rb::tw::MoveX(g, 1.0f, 1.0f).SetId(rb::TweenId("RotateMain", 42)).OnComplete([&calls] { ++calls; });
        rb::tw::Kill(rb::TweenId("RotateMain", 42));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(rb::alloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TweenCreateKill);

}  // namespace

BENCHMARK_MAIN();
