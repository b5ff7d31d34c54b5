// Cost of taking 1000 (and 100) parked copies out of a pool and handing them back, per spawn+despawn pair,
// against making and destroying the same copies without a pool (the cost the pool saves).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "pool/vesk_pool.h"

namespace {

using VeskPoolObject::VeskPool;


// A meteor-like copy: a root with an updating behaviour and one child.
class Busy : public rb::Component {
public:
    void OnEnable() override { ++enables; }
    void Update() override {}
    int enables = 0;
};

rb::Template MakeTemplate(bool withHooks) {
    if (!withHooks)
        return {"Plain", [](rb::Scene& s) { return s.CreateObject("built"); }};
    return {"Meteor", [](rb::Scene& s) {
                auto* g = s.CreateObject("built");
                g->AddComponent<Busy>();
                s.CreateObject("Glow", g)->AddComponent<Busy>();
                return g;
            }};
}

// The pair cost as a counter: seconds per spawn+despawn (shown as ns or us).
void ReportPerPair(benchmark::State& state, int copies) {
    state.SetItemsProcessed(state.iterations() * copies);
    state.counters["per_pair"] =
        benchmark::Counter(copies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arguments: copies out at once, and whether they carry behaviours. 1000 is the case we watch;
// 100 is the reference: a per-pair cost that grows with the number out is a scan somewhere.
void Args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"copies", "hooks"});
    for (int hooks : {0, 1})
        for (int copies : {100, 1000}) b->Args({copies, hooks});
}

void BM_PoolSpawnDespawn(benchmark::State& state) {
    rb::Engine engine;
    const int copies = static_cast<int>(state.range(0));
    const rb::Template tmpl = MakeTemplate(state.range(1) != 0);
    std::vector<rb::GameObject*> out;
    out.reserve(static_cast<std::size_t>(copies));
    auto round = [&] {
        for (int i = 0; i < copies; ++i) out.push_back(VeskPool::Spawn(&tmpl, {float(i), 0, 0}, 0));
        for (rb::GameObject* g : out) VeskPool::Despawn(g);
        out.clear();
    };
    round();  // the pool makes its copies once
    for (auto _ : state) round();
    ReportPerPair(state, copies);
}
BENCHMARK(BM_PoolSpawnDespawn)->Apply(Args);

void BM_InstantiateDestroy(benchmark::State& state) {
    rb::Engine engine;
    const int copies = static_cast<int>(state.range(0));
    const rb::Template tmpl = MakeTemplate(state.range(1) != 0);
    std::vector<rb::GameObject*> out;
    out.reserve(static_cast<std::size_t>(copies));
    for (auto _ : state) {
        for (int i = 0; i < copies; ++i) out.push_back(engine.scene().Instantiate(tmpl, {float(i), 0, 0}, 0));
        for (rb::GameObject* g : out) engine.scene().Destroy(g);
        engine.scene().FlushDestroyed();
        out.clear();
    }
    ReportPerPair(state, copies);
}
BENCHMARK(BM_InstantiateDestroy)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
