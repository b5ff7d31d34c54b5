#pragma once
// BonusCrystal: the crystal a small bonus meteor leaves behind. Collected, it pays CountPlus
// (twice the meteor's DefaultMoney, set by BonusCrystalController when it drops the crystal).
// While auto mining runs and the player is not aiming, a new crystal becomes the automatic main
// gun's target at once.
#include <cstdint>

#include "ads/ads_port.h"
#include "bonuses/bonus_class.h"

namespace rb::game {

class BonusCrystal : public BonusClass {
public:
    int64_t CountPlus = 100;

    void Awake() override;
    void OnEnable() override;
    std::string_view kindName() const override { return "crystal"; }

    // The auto-mining boost it asks about (a NullAdsPort until the scene hands over the adverts).
    void SetAds(AdsPort& ads) { _ads = &ads; }

protected:
    void ActivateBonus() override;

private:
    AdsPort* _ads = &NullAdsPort::Instance();
};

}  // namespace rb::game
