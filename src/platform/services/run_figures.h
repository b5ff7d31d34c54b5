#pragma once
// A whole-number figure that both the headless summary and the trace report: one getter, one
// registration, under one name (the summary key and the trace column).
//     rb::RunFigures::Add("money", [ref = Ref<MiningController>(money)] {
//         return ref ? ref->GetMoney(false) : int64_t{0};
//     });
// The summary's key takes its place among the summary's figures, the column its place among the
// trace's columns, each in the order added (run_summary.h, run_counters.h). The getter follows the
// trace's rules: small, copyable, no allocation, the same value for the same seed and options.
#include <cstdint>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/run_counters.h"
#include "platform/services/run_summary.h"

namespace rb::RunFigures {

template <class Getter>
void Add(std::string_view name, Getter getter) {
    RunSummary::Add(name, [getter] { return nlohmann::json(static_cast<int64_t>(getter())); });
    RunCounters::Add(name, std::move(getter));
}

}  // namespace rb::RunFigures
