#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb {

Scheduler& Scheduler::Get() { return Engine::Current().scheduler(); }

void Scheduler::Push(Entry e, float delay, Clock clock) {
    if (!(delay >= 0)) delay = 0;  // negative or NaN: as soon as possible
    if (e.repeat == 0 || e.repeat != e.repeat) {
        Log::Warning("InvokeRepeating needs a repeat interval above 0; calling once");
        e.repeat = -1;
    }
    e.seq = nextSeq_++;
    auto& heap = clock == Clock::Game ? game_ : real_;
    e.due = (clock == Clock::Game ? gameNow_ : realNow_) + delay;
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void Scheduler::CancelAll(const void* owner) {
    for (auto* heap : {&game_, &real_, &deferred_})
        for (auto& e : *heap)
            if (!e.cancelled && e.owner == owner) { e.cancelled = true; ++cancelled_; }
}

void Scheduler::Cancel(const void* owner, const MethodKey& key) {
    for (auto* heap : {&game_, &real_, &deferred_})
        for (auto& e : *heap)
            if (!e.cancelled && e.owner == owner && e.key == key) { e.cancelled = true; ++cancelled_; }
}

bool Scheduler::IsPending(const void* owner, const MethodKey& key) const {
    for (auto* heap : {&game_, &real_, &deferred_})
        for (auto& e : *heap)
            if (!e.cancelled && e.owner == owner && e.key == key && Object::Resolve(e.target)) return true;
    return false;
}

bool Scheduler::IsPendingAny(const void* owner) const {
    for (auto* heap : {&game_, &real_, &deferred_})
        for (auto& e : *heap)
            if (!e.cancelled && e.owner == owner && Object::Resolve(e.target)) return true;
    return false;
}

void Scheduler::RunHeap(std::vector<Entry>& heap, double now, Clock clock) {
    const uint64_t firstNew = nextSeq_;  // calls scheduled from here on wait for the next frame
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        Entry e = heap.back();
        heap.pop_back();
        if (e.cancelled) { --cancelled_; continue; }
        if (e.seq >= firstNew) { deferred_.push_back(e); continue; }
        Object* target = Object::Resolve(e.target);
        if (!target) continue;  // destroyed: dropped
        if (e.repeat > 0) {
            Entry again = e;
            again.seq = nextSeq_++;
            again.due = e.due + e.repeat;
            // Keep the repeat from piling up if a frame was very long.
            if (again.due <= now - e.repeat * 4) again.due = now + e.repeat;
            deferred_.push_back(again);
        }
        e.thunk(e.owner, e.key);
    }
    for (auto& d : deferred_) {
        // A repeat that is already due again still waits for the next frame (at most one call
        // of a repeating method per frame).
        heap.push_back(d);
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    deferred_.clear();
    (void)clock;
}

void Scheduler::RunDue(double gameNow, double realNow) {
    gameNow_ = gameNow;
    realNow_ = realNow;
    RunHeap(game_, gameNow, Clock::Game);
    RunHeap(real_, realNow, Clock::Real);
}

void Scheduler::Clear() {
    game_.clear();
    real_.clear();
    deferred_.clear();
    cancelled_ = 0;
}

}  // namespace rb
