#pragma once
// RewardEvent: the list behind AdRewardController::VideoCompleted. It is an ordered subscriber
// list with rb::Event's rules (Add appends; Remove takes out the last equal pair; a raise calls
// the list as it stood when the raise began; reentrant raises and removals during a raise are
// safe; destroyed engine objects are skipped), plus one: every subscription remembers the video
// that was playing when it was made (0: none).
//
// Why: an owner subscribes right after its video started. When that video ends without a reward
// the owner stays subscribed (its own close path or its next press takes the subscription back),
// and a later video's reward must not reach it: a reward goes only to the owner that started the
// video that earned it. RaiseFor(video, ...) therefore calls the subscriptions made during
// `video` and those made while no video played (the advert buttons, which only refresh their
// faces), and passes over those made during another video.
//
//   if (!AdRewardController::Single()->ShowRewardAd(ListRewardAds::reward_DoubleXP)) return;
//   AdRewardController::VideoCompleted.Add(this, &AdsBonusController::GetReward);
//
// Nothing allocates once the list has reached its size. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"

namespace rb::game {

class RewardEvent {
public:
    RewardEvent();
    RewardEvent(const RewardEvent&) = delete;
    RewardEvent& operator=(const RewardEvent&) = delete;

    template <class T>
    void Add(T* obj, void (T::*method)(bool)) {
        Entry e = Make(obj, method);
        e.video = playing_;
        entries_.push_back(e);
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(bool)) {
        RemoveEntry(Make(obj, method));
    }

    // Drops every subscriber.
    void Clear();
    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }
    void Reserve(std::size_t n) { entries_.reserve(n); }

    // The video subscriptions made from now on belong to (0: none). Set by the broker.
    void SetPlaying(uint32_t video) { playing_ = video; }
    uint32_t playing() const { return playing_; }

    // Calls the subscribers of `video` and those of no video, in subscription order.
    void RaiseFor(uint32_t video, bool value);
    // Calls every subscriber.
    void Raise(bool value);

private:
    using Thunk = void (*)(void* obj, const MethodKey& key, bool value);
    struct Entry {
        void* obj = nullptr;
        MethodKey key;
        Thunk thunk = nullptr;
        Handle owner;
        uint32_t video = 0;
        uint64_t removedAt = 0;  // 0: live; else the version at which it was removed
        bool Same(const Entry& o) const { return obj == o.obj && thunk == o.thunk && key == o.key; }
    };
    template <class T>
    static Entry Make(T* obj, void (T::*method)(bool)) {
        Entry e;
        e.obj = obj;
        e.key = MethodKey::Of(method);
        e.thunk = [](void* o, const MethodKey& k, bool v) { (static_cast<T*>(o)->*(k.As<void (T::*)(bool)>()))(v); };
        if constexpr (std::is_base_of_v<Object, T>) e.owner = static_cast<Object*>(obj)->GetHandle();
        return e;
    }
    void RemoveEntry(const Entry& probe);
    void Call(bool all, uint32_t video, bool value);
    void Compact();

    std::vector<Entry> entries_;
    uint64_t version_ = 0;
    uint32_t playing_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace rb::game
