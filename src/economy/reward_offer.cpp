/*
 * Tracks one wait for a video's reward; waiting_ makes a repeated Drop do nothing.
 */
#include "economy/reward_offer.h"

#include "ads/ads_port.h"

namespace rb::game {

RewardOffer::RewardOffer() : ads_(&NullAdsPort::Instance()) {}

bool RewardOffer::Watch(ListRewardAds type) {
    Drop();
    if (!ads_->ShowRewardAd(type)) return false;
    waiting_ = true;
    ads_->WaitForReward(*this);
    return true;
}

bool RewardOffer::Drop() {
    if (!waiting_) return false;
    waiting_ = false;
    ads_->StopWaiting(*this);
    return true;
}

void RewardOffer::Completed(bool watched) {
    // waiting_ stays set here, so the handler's own Drop still returns true.
    if (thunk_) thunk_(owner_, key_, watched);
}

}  // namespace rb::game
