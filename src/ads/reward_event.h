#pragma once
// RewardEvent: the list behind the rewarded videos' completion (AdRewardController). An engine
// event (platform/core/event.h: Add appends; Remove takes out the last equal pair; a raise calls
// the list as it stood when the raise began; reentrant raises and removals during a raise are
// safe; destroyed engine objects are skipped) whose every subscription remembers the video that
// was playing when it was made (0: none), as the event's tag.
//
// Why: an owner subscribes right after its video started. When that video ends without a reward
// the owner stays subscribed (its own close path or its next press takes the subscription back),
// and a later video's reward must not reach it: a reward goes only to the owner that started the
// video that earned it. RaiseFor(video, ...) therefore calls the subscriptions made during
// `video` and those made while no video played (the advert buttons, which only refresh their
// faces), and passes over those made during another video.
//
// Nothing allocates once the list has reached its size. Main thread only.
#include <cstddef>
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/object.h"

namespace rb::game {

class RewardEvent {
public:
    RewardEvent();
    RewardEvent(const RewardEvent&) = delete;
    RewardEvent& operator=(const RewardEvent&) = delete;

    // `owner`: the engine object whose destruction ends the subscription, when obj is not one.
    template <class T>
    void Add(T* obj, void (T::*method)(bool), Handle owner = {}) {
        list_.AddTagged(playing_, obj, method, owner);
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(bool)) {
        list_.Remove(obj, method);
    }

    // Drops every subscriber.
    void Clear() { list_.Clear(); }
    std::size_t Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    void Reserve(std::size_t n) { list_.Reserve(n); }

    // The video subscriptions made from now on belong to (0: none). Set by the broker.
    void SetPlaying(uint32_t video) { playing_ = video; }
    uint32_t playing() const { return playing_; }

    // Calls the subscribers of `video` and those of no video, in subscription order.
    void RaiseFor(uint32_t video, bool value) {
        list_.RaiseIf([video](uint32_t made) { return made == 0 || made == video; }, value);
    }
    // Calls every subscriber.
    void Raise(bool value) { list_.Raise(value); }

private:
    Event<bool> list_;
    uint32_t playing_ = 0;
};

}  // namespace rb::game
