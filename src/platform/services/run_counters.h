#pragma once
// Numbers that a headless run can sample while it plays: the columns of `--trace FILE.csv`,
// which writes one row of them per game minute.
//
// A subsystem adds its counters once, while the scene is built, next to its summary figures:
//     rb::RunCounters::Add("bonuses_fire_collected", [] { return int64_t{BonusFire::collected()}; });
//     rb::RunCounters::Add("money", [ref = Ref<MiningController>(money)] {
//         return ref ? ref->GetMoney(false) : int64_t{0};
//     });
// A column's name is its header in the CSV: lower-case letters, digits and '_', at most
// kMaxNameLength characters. Use the summary's key when the summary reports the same number, so
// the trace's last row can be read against the summary.
//
// Reading happens while the game runs, so a getter must not allocate and must give the same
// value for the same seed and options (no wall-clock time, no addresses). Getters are stored
// inline (InplaceFunction): a capture that is too large is a compile error, never a heap block.
//
// Lifetime: the columns are dropped whenever a new Engine starts (Statics::ResetAll) and by
// Clear(). Add allocates (the name); Count, Name and Read never do. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/inplace_function.h"

namespace rb::RunCounters {

inline constexpr std::size_t kCapacity = 96;
inline constexpr std::size_t kMaxNameLength = 48;

using Whole = InplaceFunction<int64_t(), 32>;
using Real = InplaceFunction<double(), 32>;

// One sampled value: a whole number, or a real one when the column was added with AddReal.
struct Reading {
    bool real = false;
    int64_t whole = 0;
    double value = 0;
};

// Adds a column of whole numbers (counts, money, levels). Adding a name again replaces its
// getter and keeps its place, with a warning in the log; a bad name, an empty getter or a full
// table is refused with an error in the log.
void Add(std::string_view name, Whole getter);
// Adds a column of real numbers (seconds left of a boost, rates). Same rules as Add.
void AddReal(std::string_view name, Real getter);

void Clear();
std::size_t Count();
// The name of column `index` (< Count()), as given to Add.
std::string_view Name(std::size_t index);
// Calls column `index`'s getter (< Count()).
Reading Read(std::size_t index);

}  // namespace rb::RunCounters
