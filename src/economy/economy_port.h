#pragma once
// EconomyPort: what the earlier folders (meteors, guns) ask of the money, the upgrades and the
// player level. MiningController implements it; the scene hands it to the meteor spawner and to
// the guns' mining links. NullEconomyPort is a scene without an economy: credits, labels and
// experience go nowhere and the upgrades read as level 0 of a plain gun. Tests pass it in, or
// derive from it to record what was paid or to set the upgrade values.
#include <cstddef>
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace rb {
class GameObject;
}

namespace rb::game {

enum class TypeMeteorit : int32_t;  // meteors/type_meteorit.h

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

    // Main-gun power: money taken per tick before the layer multiplier (UpgradeManager).
    virtual float GetGunMain() = 0;
    // The speed value, the base of the mining tick's logarithm (above 1).
    virtual float GetSpeed() = 0;
    // Raised after each purchase attempt, refused ones included: the values above may have
    // changed. Subscribe once the scene has handed the port over (Awake or later).
    virtual Event<>& UpradeChange() = 0;
    // Grants (or with faceXP only shows) the experience of a meteor destroyed at `node`.
    virtual void AddXP(TypeMeteorit meteor, GameObject* node, bool faceXP) = 0;

protected:
    ~EconomyPort() = default;
};

class NullEconomyPort : public EconomyPort {
public:
    void SetMoney(int64_t, MoneySource) override {}
    void AddScore(int64_t, Vec3, Color, float, bool, bool) override {}
    float GetGunMain() override { return 1.0f; }
    float GetSpeed() override { return 100.0f; }
    // Never raised (the shared instance's is emptied at every launch).
    Event<>& UpradeChange() override { return upradeChange_; }
    void AddXP(TypeMeteorit, GameObject*, bool) override {}

    static NullEconomyPort& Instance() {
        static NullEconomyPort port;
        [[maybe_unused]] static const bool emptied =
            (Statics::Register([](void* e) { static_cast<Event<>*>(e)->Clear(); }, &port.upradeChange_), true);
        return port;
    }

protected:
    Event<> upradeChange_;
};

}  // namespace rb::game
