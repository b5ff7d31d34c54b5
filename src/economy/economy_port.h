#pragma once
// EconomyPort: what the earlier folders (meteors, guns) ask of the money. MiningController
// implements it; the scene hands it to the meteor spawner and to the guns' mining links.
// NullEconomyPort is a scene without money: credits and labels go nowhere. Tests pass it in, or
// derive from it to record what was paid.
#include <cstddef>
#include <cstdint>

#include "platform/core/math.h"

namespace rb::game {

// Where a credit to the balance came from: the columns earned_<source> of the trace.
enum class MoneySource : uint8_t {
    MiningMainGun,   // the main gun's mining ticks
    MiningSideGuns,  // the two automatic guns' ticks
    LevelUpClear,    // what was left in the meteors a level-up destroys
    FireBonus,       // the fire bonus burning the meteors on screen
    Crystal,         // the crystal bonus
    Offline,         // offline earnings paid on return
    LevelReward,     // the level-up reward window
    Chest,           // the chest prize window
    Other,
};
inline constexpr std::size_t kMoneySourceCount = 9;

class EconomyPort {
public:
    // Adds `money` to the balance, tallied under `source`.
    virtual void SetMoney(int64_t money, MoneySource source) = 0;
    // Pops up a "+$count" label at `position` (world); see MiningController::AddScore.
    virtual void AddScore(int64_t count, Vec3 position, Color color, float scale, bool mainLaser, bool leftLaser) = 0;

protected:
    ~EconomyPort() = default;
};

class NullEconomyPort : public EconomyPort {
public:
    void SetMoney(int64_t, MoneySource) override {}
    void AddScore(int64_t, Vec3, Color, float, bool, bool) override {}

    static NullEconomyPort& Instance() {
        static NullEconomyPort port;
        return port;
    }
};

}  // namespace rb::game
