#pragma once
// The engine's one random generator (xoshiro128**, seeded through splitmix64). A fixed seed gives
// the same sequence on every machine: nothing here depends on the standard library's
// distributions, whose output differs between implementations.
#include <cstdint>

namespace rb {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Both bounds included; min > max swaps them.
    int32_t Range(int32_t min, int32_t max);
    float Range(float min, float max);
    // In [0, 1], both ends included.
    float Value();
    uint64_t seed() const { return seed_; }

private:
    uint32_t s_[4] = {};
    uint64_t seed_ = 1;
};

}  // namespace rb
