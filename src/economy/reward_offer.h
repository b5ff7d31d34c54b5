#pragma once
// RewardOffer: "watch a video for the reward", as the offline window, the level-up window and
// the chest window offer it (a member of each).
//
// The owner binds its handler once. On the player's press Watch takes back a subscription still
// waiting from an earlier press, starts the video and, when one started, waits for its reward:
// the handler then runs with true 0.2 s after that video, watched to the end, closed. A video
// closed early calls nothing: the offer keeps waiting until the next press or Drop (the window's
// own close path), and a later video's reward never reaches it (ads/reward_event.h). An owner
// destroyed while its offer waits is passed over.
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/object.h"

namespace rb::game {

class AdsPort;
enum class ListRewardAds : int32_t;  // ads/ads_port.h

class RewardOffer {
public:
    RewardOffer();
    RewardOffer(const RewardOffer&) = delete;
    RewardOffer& operator=(const RewardOffer&) = delete;

    template <class T>
    void Bind(T* owner, void (T::*handler)(bool)) {
        owner_ = owner;
        ownerHandle_ = owner->GetHandle();
        key_ = MethodKey::Of(handler);
        thunk_ = [](Object* o, const MethodKey& k, bool v) { (static_cast<T*>(o)->*(k.As<void (T::*)(bool)>()))(v); };
    }
    // The adverts the offer plays (a NullAdsPort until the scene hands over the real ones).
    void SetAds(AdsPort& ads) { ads_ = &ads; }
    AdsPort& ads() const { return *ads_; }

    // The player's press: true when a video started and the offer waits for its reward.
    bool Watch(ListRewardAds type);
    // Stops waiting; true if it was.
    bool Drop();
    bool waiting() const { return waiting_; }

    // The reward is due (called by the adverts): runs the owner's handler.
    void Completed(bool watched);
    // The engine object whose destruction ends the wait.
    Handle owner() const { return ownerHandle_; }

private:
    using Thunk = void (*)(Object* owner, const MethodKey& key, bool watched);

    AdsPort* ads_;
    Object* owner_ = nullptr;
    Handle ownerHandle_;
    MethodKey key_;
    Thunk thunk_ = nullptr;
    bool waiting_ = false;
};

}  // namespace rb::game
