/*
 * Turns the advertising SDK's event texts into a reward for the owners subscribed to
 * VideoCompleted, and polls the connection for the advert buttons. ShowRewardAd numbers the video
 * before starting it, an approval event only marks it as earned, and the hidden event schedules
 * RewardCompleted, which raises the reward under that number. The polling loop starts in Awake and
 * re-arms itself after each check. The boost methods at the end pass straight through to
 * AdsBonusController's static state.
 */
#include "ads/ad_reward_controller.h"

#include "ads/ads_bonus_controller.h"
#include "ads/no_connection_controller.h"
#include "economy/reward_offer.h"
#include "frame/constant.h"
#include "frame/safety_action.h"
#include "frame/sound_controller.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

namespace rb::game {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void AdRewardController::Awake() {
    // The advert buttons subscribe when their window first opens, mid-play: room for all of
    // them and the reward owners now.
    VideoCompleted.Reserve(kSubscriberRoom);
    InternetChanges.Reserve(kSubscriberRoom);
    Services::advertising().SetEventListener(kName);
    CheckConnection();
}

void AdRewardController::SetTouch(bool on) {
    if (GameObject* events = Constant::EventSystem()) events->SetActive(on);
}

void AdRewardController::CheckConnection() {
    // checkInternetConnection re-arms itself at its end, so the pending call is dropped first;
    // otherwise each extra check would start a second polling chain.
    CancelInvoke(&AdRewardController::checkInternetConnection);
    checkInternetConnection();
}

void AdRewardController::checkInternetConnection() {
    const bool online = Services::device().IsNetworkReachable();
    // InternetConnection starts false, so a first check that finds a network raises
    // InternetChanges and one that finds none stays quiet.
    if (online != InternetConnection) {
        InternetConnection = online;
        SafetyAction::SafeInvoke(InternetChanges, online);
    }
    // Repeats the event at each check until a listener calls isAvailableReward, which sets
    // RewardAvailable and so ends the repeats.
    if (InternetConnection && !RewardAvailable && Services::advertising().IsRewardedVideoReady())
        SafetyAction::SafeInvoke(InternetChanges, online);
    InvokeRealtime(&AdRewardController::checkInternetConnection, kCheckSeconds);
}

bool AdRewardController::isAvailableReward(ListRewardAds) {
    if (!InternetConnection) return true;
    RewardAvailable = Services::advertising().IsRewardedVideoReady();
    return RewardAvailable;
}

bool AdRewardController::isCanReward() const { return Services::advertising().IsRewardedVideoReady(); }

void AdRewardController::WaitForReward(RewardOffer& offer) {
    VideoCompleted.Add(&offer, &RewardOffer::Completed, offer.owner());
}

void AdRewardController::StopWaiting(RewardOffer& offer) { VideoCompleted.Remove(&offer, &RewardOffer::Completed); }

Event<bool>& AdRewardController::NoConnectionOpen() { return NoConnectionController::NoConnectionOpen; }

bool AdRewardController::ShowRewardAd(ListRewardAds) {
    if (!InternetConnection) {
        NoConnectionController::Single()->OpenWindow();
        return false;
    }
    AdvertisingSdk& sdk = Services::advertising();
    if (!sdk.IsRewardedVideoReady()) return false;
    _rewardOk = false;
    // Numbers start at 1, as 0 means no video. The number is handed to VideoCompleted before this
    // method returns, so a subscription the caller adds afterwards falls under this video.
    video_ = ++lastVideo_;
    VideoCompleted.SetPlaying(video_);
    ++shown_;
    SoundController::isEnable = false;
    sdk.ShowRewardedVideo();
    // Gives input back even if no closing event comes.
    Invoke(&AdRewardController::EnableTouch, kTouchBackSeconds);
    SetTouch(false);
    return true;
}

void AdRewardController::OnAdvertisingEvent(std::string_view ev) {
    if (Contains(ev, AdvertisingEvents::kRewardApproved)) {
        _rewardOk = true;
        return;
    }
    if (Contains(ev, AdvertisingEvents::kHidden)) {
        SoundController::isEnable = true;
        if (_rewardOk) {
            // video_ is zeroed below while the reward is raised 0.2 s later, so the number is kept
            // here for RaiseFor.
            rewardedVideo_ = video_;
            SetTouch(false);
            Invoke(&AdRewardController::RewardCompleted, kDeliverSeconds);
        }
        video_ = 0;
        VideoCompleted.SetPlaying(0);
        Services::advertising().LoadRewardedVideo();
        return;
    }
    const bool closedEarly = Contains(ev, AdvertisingEvents::kClosedEarly);
    // These bring the sound back but leave video_ as it is; only the hidden event ends the video
    // and loads the next.
    if (closedEarly || Contains(ev, AdvertisingEvents::kRejected) || Contains(ev, AdvertisingEvents::kTimeout)) {
        SoundController::isEnable = true;
        if (closedEarly) ++closedEarly_;
    }
}

void AdRewardController::RewardCompleted() {
    SetTouch(true);
    if (_rewardOk) {
        ++rewarded_;
        VideoCompleted.RaiseFor(rewardedVideo_, true);
        _rewardOk = false;
    }
    EnableTouch();
    // Also drops subscriptions left by videos that closed without reward, so owners must subscribe
    // anew for each video.
    VideoCompleted.Clear();
}

void AdRewardController::EnableTouch() { SetTouch(true); }

bool AdRewardController::StatusBonusDoubleXP() const { return AdsBonusController::StatusBonusDoubleXP; }
bool AdRewardController::StatusBonusDoubleMoney() const { return AdsBonusController::StatusBonusDoubleMoney; }
bool AdRewardController::StatusBonusAutoMining() const { return AdsBonusController::StatusBonusAutoMining; }
void AdRewardController::SetStatusBonusAutoMining(bool on) { AdsBonusController::StatusBonusAutoMining = on; }
void AdRewardController::AutoMiningActionOn() { AdsBonusController::AutoMiningActionOn(); }
Event<>& AdRewardController::AutoMiningAction() { return AdsBonusController::AutoMiningAction; }

}  // namespace rb::game
