#pragma once
// Adverts whose boosts a test sets by hand: the three flags are plain fields, the auto-mining
// switch writes autoMining, and AutoMiningActionOn raises the event as the real adverts do.
// Hand it to a controller in place of the scene's adverts.
#include "ads/ads_port.h"
#include "platform/core/event.h"

namespace rb::test {

class BoostAds : public game::NullAdsPort {
public:
    bool doubleXP = false;
    bool doubleMoney = false;
    bool autoMining = false;
    bool videoReady = false;

    bool isCanReward() const override { return videoReady; }
    bool StatusBonusDoubleXP() const override { return doubleXP; }
    bool StatusBonusDoubleMoney() const override { return doubleMoney; }
    bool StatusBonusAutoMining() const override { return autoMining; }
    void SetStatusBonusAutoMining(bool on) override { autoMining = on; }
    void AutoMiningActionOn() override { autoMiningAction.Raise(); }
    Event<>& AutoMiningAction() override { return autoMiningAction; }

    Event<> autoMiningAction;
};

}  // namespace rb::test
