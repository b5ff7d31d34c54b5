#pragma once
// Counts heap allocations made through global operator new, for the "no allocation per frame"
// checks of the headless run, the tests and the benchmarks.
#include <cstdint>

namespace rb::alloc {
// Allocations since the program started, on every thread.
uint64_t Count();
}  // namespace rb::alloc
