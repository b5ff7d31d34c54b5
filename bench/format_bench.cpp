// Cost of the money format: 1000 amounts spread over the whole range the game shows (balances,
// prices, label amounts, negatives), formatted into a new string each (GetThiusendString), into
// a kept buffer (AppendThiusendString, what the labels use), and, as the reference, the plain
// decimal text of the same numbers (std::to_chars). Counters: allocations per string, time per
// string.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "app/alloc_counter.h"
#include "economy/extensions.h"

namespace {

constexpr int kAmounts = 1000;

std::array<int64_t, kAmounts> Amounts() {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    std::array<int64_t, kAmounts> out{};
    for (int i = 0; i < kAmounts; ++i) {
        int64_t v = 1;
        for (int k = 0; k < i % 19; ++k) v = v > kMax / 10 ? kMax : v * 10;
        v += (v / 7) * (i % 5);
        out[static_cast<std::size_t>(i)] = i % 4 == 0 ? -v : v;
    }
    return out;
}

void Report(benchmark::State& state, uint64_t allocations) {
    const double strings = static_cast<double>(state.iterations()) * kAmounts;
    state.SetItemsProcessed(state.iterations() * kAmounts);
    state.counters["allocs_per_string"] = static_cast<double>(allocations) / strings;
    state.counters["per_string"] =
        benchmark::Counter(kAmounts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_GetThiusendString(benchmark::State& state) {
    const auto amounts = Amounts();
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state)
        for (int64_t a : amounts) {
            std::string s = rb::game::Extensions::GetThiusendString(a);
            benchmark::DoNotOptimize(s.data());
        }
    Report(state, rb::alloc::Count() - before);
}
BENCHMARK(BM_GetThiusendString);

void BM_AppendThiusendStringKeptBuffer(benchmark::State& state) {
    const auto amounts = Amounts();
    std::string label;
    label.reserve(64);
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state)
        for (int64_t a : amounts) {
            label.assign("+$");
            rb::game::Extensions::AppendThiusendString(label, a);
            benchmark::DoNotOptimize(label.data());
        }
    Report(state, rb::alloc::Count() - before);
}
BENCHMARK(BM_AppendThiusendStringKeptBuffer);

// The reference: plain digits, no grouping, no suffix, no string.
void BM_PlainToChars(benchmark::State& state) {
    const auto amounts = Amounts();
    char buf[24];
    const uint64_t before = rb::alloc::Count();
    for (auto _ : state)
        for (int64_t a : amounts) {
            auto r = std::to_chars(buf, buf + sizeof buf, a);
            benchmark::DoNotOptimize(r.ptr);
        }
    Report(state, rb::alloc::Count() - before);
}
BENCHMARK(BM_PlainToChars);

}  // namespace

BENCHMARK_MAIN();
