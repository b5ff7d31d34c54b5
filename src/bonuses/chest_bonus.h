#pragma once
// ChestBonus: the treasure chest. Collected, it offers a prize in the chest prize window
// (PrizeController.OpenPrize) scaled to the player's progress:
//   k  = saved "CurrentLayers" + 4
//   v  = DefautMeteorValue x (LayerValue x k^2 + 1 + RandomLayerValue), k^2 in 64 bits, the
//        rest in single precision, truncated (saturating)
//   p  = a whole number from v to v x 1.1 - 1 (v when that range is empty)
//   prize = p x 10 (prizeFactor)
// with the meteor spawner's money settings. Far into the game these pass 32 bits: everything is
// computed wide, and the prize the window takes (32-bit) saturates.
#include <cstdint>

#include "bonuses/bonus_class.h"
#include "platform/core/statics.h"

namespace rb::game {

class ChestBonus : public BonusClass {
public:
    // The inclusive range p is drawn from, before the x 10.
    struct PrizeRange {
        int64_t low = 0, high = 0;
    };
    static PrizeRange PrizeBase(int32_t currentLayers, float defautMeteorValue, float layerValue,
                                float randomLayerValue);
    // p x prizeFactor (10 unless a tuning sets another), saturated to what the prize window takes.
    static int32_t Prize(int64_t p);
    static constexpr int32_t kPrizeFactor = 10;
    static inline StaticValue<int32_t> prizeFactor{kPrizeFactor};

    void Awake() override;
    void OnEnable() override;
    std::string_view kindName() const override { return "chest"; }

protected:
    void ActivateBonus() override;
};

}  // namespace rb::game
