#pragma once
// What the bonuses did since the launch, for the headless summary and the run trace: per kind of
// flying bonus how many were put into play and how many were collected, and how often the super
// laser went on. Counts saturate; they start from zero at every launch.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/saturate.h"
#include "platform/core/statics.h"

namespace rb::game {

enum class BonusKind : int32_t { fire = 0, freeze = 1, crystal = 2, chest = 3 };
inline constexpr int kBonusKinds = 4;

struct BonusCounts {
    int64_t spawned = 0;
    int64_t collected = 0;
};

struct BonusStats {
    using Counts = BonusCounts;

    static inline StaticValue<std::array<Counts, kBonusKinds>> perKind{{}};
    static inline StaticValue<int64_t> superLaserRuns{0};

    static Counts& Of(BonusKind kind) { return perKind.Get()[static_cast<std::size_t>(kind)]; }
    static void Spawned(BonusKind kind) { Of(kind).spawned = AddSat(Of(kind).spawned, 1); }
    static void Collected(BonusKind kind) { Of(kind).collected = AddSat(Of(kind).collected, 1); }
    static void SuperLaserRun() { superLaserRuns = AddSat(superLaserRuns, 1); }

    static constexpr std::string_view Name(BonusKind kind) {
        constexpr std::string_view kNames[kBonusKinds] = {"fire", "freeze", "crystal", "chest"};
        return kNames[static_cast<std::size_t>(kind)];
    }
};

}  // namespace rb::game
