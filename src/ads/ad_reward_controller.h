#pragma once
// AdRewardController: the one broker between reward owners and the advertising SDK. A scene
// singleton on the object named "AdRewardController" (the SDK sends its event texts there).
//
// How an owner (a window that doubles a reward, a boost panel) earns its reward:
//   1. on the player's press: if (!AdRewardController::Single()->ShowRewardAd(purpose)) stop;
//      false means no connection (the no-connection window opened) or no video ready;
//   2. if still waiting from an earlier press: VideoCompleted.Remove(this, &Owner::Handler);
//   3. set its waiting flag, VideoCompleted.Add(this, &Owner::Handler), send its "Touch" event;
//   4. Handler(true) runs 0.2 s after a video watched to the end closes: grant the reward,
//      clear waiting, VideoCompleted.Remove(this, &Owner::Handler).
// A video closed without reward calls nothing; the owner stays subscribed until its next press
// or its own close path removes the subscription, and is passed over by later rewards (see
// reward_event.h). After each delivered reward the list is emptied.
//
// While a video plays, sound effects and vibration are off (SoundController::isEnable) and the
// interface takes no input for up to 3 s. The connection is checked every 1.5 s of real time;
// a change raises InternetChanges. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/ads_port.h"
#include "ads/reward_event.h"
#include "frame/mono_singleton.h"
#include "platform/core/event.h"
#include "platform/core/statics.h"
#include "platform/services/advertising.h"

namespace rb::game {

class AdRewardController : public MonoSingleton<AdRewardController>, public AdvertisingListener, public AdsPort {
public:
    static constexpr const char* kName = "AdRewardController";
    static constexpr float kCheckSeconds = 1.5f;       // real time between connection checks
    static constexpr std::size_t kSubscriberRoom = 32;  // subscriptions to each list made up front
    static constexpr float kTouchBackSeconds = 3.0f;   // input back at the latest after a start
    static constexpr float kDeliverSeconds = 0.2f;     // from the close to the reward

    // The connection as last measured, and whether a video was ready when a button last asked.
    static inline StaticValue<bool> InternetConnection{false};
    static inline StaticValue<bool> RewardAvailable{false};
    // Raised with true when a watched video's reward is due.
    static inline RewardEvent VideoCompleted;
    // Raised with the connection state when it changes, and while a video is ready that no
    // button has asked about yet.
    static inline StaticEvent<bool> InternetChanges;

    bool ShowRewardAd(ListRewardAds type) override;
    // What an advert button shows: available without a connection (a press then explains).
    bool isAvailableReward(ListRewardAds type);
    // The SDK has a video ready now, whatever the connection.
    bool isCanReward() const override;
    // The windows' offers wait on VideoCompleted; the no-connection window's own event.
    void WaitForReward(RewardOffer& offer) override;
    void StopWaiting(RewardOffer& offer) override;
    Event<bool>& NoConnectionOpen() override;
    // The boosts are AdsBonusController's.
    bool StatusBonusDoubleXP() const override;
    bool StatusBonusDoubleMoney() const override;
    bool StatusBonusAutoMining() const override;
    void SetStatusBonusAutoMining(bool on) override;
    void AutoMiningActionOn() override;
    Event<>& AutoMiningAction() override;

    void CheckConnection();
    void checkInternetConnection();
    void EnableTouch();
    void RewardCompleted();

    void OnAdvertisingEvent(std::string_view ev) override;

    // --- what happened, for the summary and tests ---
    bool rewardOk() const { return _rewardOk; }
    int64_t shown() const { return shown_; }
    int64_t rewarded() const { return rewarded_; }
    int64_t closedEarly() const { return closedEarly_; }

    void Awake() override;

private:
    static void SetTouch(bool on);

    bool _rewardOk = false;
    uint32_t video_ = 0;         // the video now playing (0: none)
    uint32_t lastVideo_ = 0;     // the last one started
    uint32_t rewardedVideo_ = 0; // the one whose reward is on its way
    int64_t shown_ = 0, rewarded_ = 0, closedEarly_ = 0;
};

}  // namespace rb::game
