#pragma once
// The figures a headless run prints in its one-line JSON summary, beyond the runner's own keys
// (seconds, frames, wall_seconds, seed, allocations_per_frame).
//
// A subsystem adds its figures once, while the scene is built:
//     rb::RunSummary::Add("money", [this] { return nlohmann::json(_countMoney); });
// The runner calls every figure once, after the last frame and the application quit, and prints
// them after its own keys in the order they were added. A figure must give the same value for
// the same seed and options (the summary is compared byte for byte between runs), so it reports
// game state, never wall-clock time or addresses.
//
// Lifetime: a figure usually captures a scene object, so the list is emptied whenever a new
// Engine starts (through Statics::ResetAll) and by Clear(). Not for per-frame use: Add stores a
// std::function. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rb::RunSummary {

using Figure = std::function<nlohmann::json()>;

// Adds a figure under `key`, last, or right after the figure `after` when one of that key was
// added before (so a figure the trace needs early can keep its summary key where readers of the
// summary expect it). Adding a key again replaces its figure and keeps its place, with a warning
// in the log; an empty key or an empty figure is refused with an error in the log.
void Add(std::string_view key, Figure figure, std::string_view after = {});
void Clear();
std::size_t Count();

// Appends every figure, in the order added, to `summary`. A key that `summary` already holds
// (one of the runner's own) is left as it is and reported as an error in the log.
void AppendTo(nlohmann::ordered_json& summary);

}  // namespace rb::RunSummary
