#pragma once
// AdsPort: what the other folders ask of the rewarded adverts and of the timed boosts they grant.
// AdRewardController implements it; the scene hands it to the windows that offer a reward for a
// video, to the chest spawner, and to what a boost changes (the guns, the mining links, the
// crystal bonus, the player level). NullAdsPort is a game without adverts: no video is ever
// ready, none starts, no window explains a lost connection, no boost runs. Tests pass it in, or
// derive from it to script the adverts or the boosts.
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/statics.h"

namespace rb::game {

// The purpose of a requested video. The broker treats all purposes alike.
enum class ListRewardAds : int32_t {
    reward_DoubleOffline = 0,
    reward_DoubleNewLevel = 1,
    reward_ChesReward = 2,
    reward_AutoMining = 3,
    reward_DoubleXP = 4,
    reward_DoubleMoney = 5,
};
class RewardOffer;

class AdsPort {
public:
    // A rewarded video is ready now.
    virtual bool isCanReward() const = 0;
    // Starts a video for `type`. False when none started: no connection (the no-connection
    // window opened) or no video ready.
    virtual bool ShowRewardAd(ListRewardAds type) = 0;
    // The offer waits for the reward of the video just started (RewardOffer::Completed runs with
    // true when it is due), or waits no more.
    virtual void WaitForReward(RewardOffer& offer) = 0;
    virtual void StopWaiting(RewardOffer& offer) = 0;
    // Raised with true when the no-connection window opens, with false when it closes.
    virtual Event<bool>& NoConnectionOpen() = 0;

    // The timed boosts running now (AdsBonusController; none at a launch: boosts are not saved).
    virtual bool StatusBonusDoubleXP() const = 0;
    virtual bool StatusBonusDoubleMoney() const = 0;
    virtual bool StatusBonusAutoMining() const = 0;
    // The auto-mining switch turns auto mining on or off as the boost does, then raises
    // AutoMiningAction through AutoMiningActionOn.
    virtual void SetStatusBonusAutoMining(bool on) = 0;
    virtual void AutoMiningActionOn() = 0;
    // Raised when StatusBonusAutoMining may have changed.
    virtual Event<>& AutoMiningAction() = 0;

protected:
    ~AdsPort() = default;
};

class NullAdsPort : public AdsPort {
public:
    bool isCanReward() const override { return false; }
    bool ShowRewardAd(ListRewardAds) override { return false; }
    void WaitForReward(RewardOffer&) override {}
    void StopWaiting(RewardOffer&) override {}
    Event<bool>& NoConnectionOpen() override { return noConnectionOpen_; }
    bool StatusBonusDoubleXP() const override { return false; }
    bool StatusBonusDoubleMoney() const override { return false; }
    bool StatusBonusAutoMining() const override { return false; }
    void SetStatusBonusAutoMining(bool) override {}
    void AutoMiningActionOn() override {}
    Event<>& AutoMiningAction() override { return autoMiningAction_; }

    // The one a controller starts with until the scene hands it the real adverts. Its events
    // are emptied at every launch; a derived fake's go with the fake.
    static NullAdsPort& Instance() {
        static NullAdsPort port;
        [[maybe_unused]] static const bool emptied =
            (Statics::Register([](void* p) { static_cast<NullAdsPort*>(p)->EmptyEvents(); }, &port), true);
        return port;
    }

private:
    void EmptyEvents() {
        noConnectionOpen_.Clear();
        autoMiningAction_.Clear();
    }

    Event<bool> noConnectionOpen_;  // never raised
    Event<> autoMiningAction_;      // never raised
};

}  // namespace rb::game
