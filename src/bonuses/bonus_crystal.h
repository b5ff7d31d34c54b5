#pragma once
// BonusCrystal: the crystal a small bonus meteor leaves behind. Collected, it pays CountPlus
// (twice the meteor's DefaultMoney, set by BonusCrystalController when it drops the crystal).
// While auto mining runs and the player is not aiming, a new crystal becomes the automatic main
// gun's target at once.
#include <cstdint>

#include "bonuses/bonus_class.h"

namespace rb::game {

class BonusCrystal : public BonusClass {
public:
    int64_t CountPlus = 100;

    void Awake() override;
    void OnEnable() override;
    std::string_view kindName() const override { return "crystal"; }

protected:
    void ActivateBonus() override;
};

}  // namespace rb::game
