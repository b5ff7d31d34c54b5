#include "platform/core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace rb {
namespace {
int64_t BucketOf(double t, double width) { return static_cast<int64_t>(std::floor(t / width)); }
}  // namespace

Scheduler::Scheduler() {
    slab_.reserve(kInitialCapacity);
    freeSlots_.reserve(kInitialCapacity);
    due_.reserve(kInitialCapacity);
    keep_.reserve(kInitialCapacity);
    game_.overflow.reserve(kInitialCapacity / 4);
    real_.overflow.reserve(kInitialCapacity / 4);
}

Scheduler& Scheduler::Get() { return Engine::Current().scheduler(); }

void Scheduler::Push(const Entry& entry, float delay, Clock clock) {
    if (!(delay >= 0)) delay = 0;  // negative or NaN: as soon as possible
    if (delay > 1e9f) delay = 1e9f;
    Entry e = entry;
    if (e.repeat == 0 || e.repeat != e.repeat) {
        Log::Warning("InvokeRepeating needs a repeat interval above 0; calling once");
        e.repeat = -1;
    }
    e.inUse = true;
    e.cancelled = false;
    e.due = (clock == Clock::Game ? gameNow_ : realNow_) + delay;
    e.seq = nextSeq_++;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        slab_[slot] = e;
    } else {
        slot = static_cast<uint32_t>(slab_.size());
        slab_.push_back(e);
        if (freeSlots_.capacity() < slab_.capacity()) freeSlots_.reserve(slab_.capacity());
    }
    ++live_;
    Insert(clock == Clock::Game ? game_ : real_, slot);
}

void Scheduler::Insert(Wheel& wheel, uint32_t slot) {
    Entry& e = slab_[slot];
    int64_t b = std::max(BucketOf(e.due, kBucketSeconds), wheel.cursor);
    if (b - wheel.cursor >= static_cast<int64_t>(kBuckets)) {
        wheel.overflow.push_back(slot);
        wheel.overflowFirst = std::min(wheel.overflowFirst, b);
        return;
    }
    uint32_t& head = wheel.heads[static_cast<std::size_t>(b % kBuckets)];
    e.next = head;
    head = slot;
}

void Scheduler::Release(uint32_t slot) {
    slab_[slot].inUse = false;
    freeSlots_.push_back(slot);
    --live_;
}

bool Scheduler::Pending(const Entry& e, const void* owner) const {
    return e.inUse && !e.cancelled && e.owner == owner && Object::Resolve(e.target);
}

void Scheduler::CancelAll(const void* owner) {
    for (auto& e : slab_)
        if (e.inUse && e.owner == owner) e.cancelled = true;
}

void Scheduler::Cancel(const void* owner, const MethodKey& key) {
    for (auto& e : slab_)
        if (e.inUse && e.owner == owner && e.key == key) e.cancelled = true;
}

bool Scheduler::IsPending(const void* owner, const MethodKey& key) const {
    for (auto& e : slab_)
        if (Pending(e, owner) && e.key == key) return true;
    return false;
}

bool Scheduler::IsPendingAny(const void* owner) const {
    for (auto& e : slab_)
        if (Pending(e, owner)) return true;
    return false;
}

void Scheduler::RunWheel(Wheel& wheel, double now) {
    const uint64_t firstNew = nextSeq_;  // calls scheduled from here on wait for the next frame
    // The scratch lists never hold more than every slot. Sizing them to the slab here, before
    // they are walked, means they grow only after scheduling grew the slab, never on some later
    // frame that merely runs more calls at once than before (two timers meeting by chance).
    if (due_.capacity() < slab_.capacity()) due_.reserve(slab_.capacity());
    if (keep_.capacity() < slab_.capacity()) keep_.reserve(slab_.capacity());
    // The overflow list trades places with keep_ below, so it needs the same room: a first call
    // beyond the horizon (a 20 s spawn delay) would otherwise grow it mid-run.
    if (wheel.overflow.capacity() < slab_.capacity()) wheel.overflow.reserve(slab_.capacity());
    const int64_t nowBucket = BucketOf(now, kBucketSeconds);
    if (nowBucket < wheel.cursor) return;

    // Overflow calls that came within the horizon move into the wheel (the earliest of them
    // tells when there can be any: long timers wait there for many frames).
    if (!wheel.overflow.empty() && wheel.overflowFirst - wheel.cursor < static_cast<int64_t>(kBuckets)) {
        keep_.clear();
        int64_t first = INT64_MAX;
        for (uint32_t slot : wheel.overflow) {
            const int64_t b = BucketOf(slab_[slot].due, kBucketSeconds);
            if (b - wheel.cursor < static_cast<int64_t>(kBuckets)) {
                Insert(wheel, slot);
            } else {
                keep_.push_back(slot);
                first = std::min(first, b);
            }
        }
        wheel.overflow.swap(keep_);
        wheel.overflowFirst = first;
    }

    // Take every call of the buckets up to now; they are due in bucket order, and sorting the
    // few taken keeps due-time-then-scheduling order exactly.
    due_.clear();
    const int64_t last = std::min(nowBucket, wheel.cursor + static_cast<int64_t>(kBuckets) - 1);
    for (int64_t b = wheel.cursor; b <= last; ++b) {
        uint32_t& head = wheel.heads[static_cast<std::size_t>(b % kBuckets)];
        for (uint32_t s = head; s != kNone; s = slab_[s].next) due_.push_back(s);
        head = kNone;
    }
    wheel.cursor = nowBucket;
    std::sort(due_.begin(), due_.end(), [&](uint32_t a, uint32_t b) {
        const Entry &x = slab_[a], &y = slab_[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });

    keep_.clear();
    for (uint32_t slot : due_) {
        Entry& e = slab_[slot];
        if (e.cancelled || !Object::Resolve(e.target)) {  // cancelled or destroyed: dropped
            Release(slot);
            continue;
        }
        if (e.due > now || e.seq >= firstNew) {  // later in this bucket, or too new
            keep_.push_back(slot);
            continue;
        }
        void* owner = e.owner;
        MethodKey key = e.key;
        auto thunk = e.thunk;
        if (e.repeat > 0) {
            // The same slot goes round again; a cancel from inside the call marks it.
            e.due += e.repeat;
            if (e.due <= now) e.due = now + e.repeat;  // no pile-up after a very long frame
            e.seq = nextSeq_++;
            keep_.push_back(slot);
        } else {
            Release(slot);
        }
        thunk(owner, key);
    }
    for (uint32_t slot : keep_)
        if (slab_[slot].inUse) Insert(wheel, slot);
}

void Scheduler::RunDue(double gameNow, double realNow) {
    gameNow_ = gameNow;
    realNow_ = realNow;
    RunWheel(game_, gameNow);
    RunWheel(real_, realNow);
}

void Scheduler::Clear() {
    game_ = Wheel{};
    real_ = Wheel{};
    slab_.clear();
    freeSlots_.clear();
    due_.clear();
    keep_.clear();
    live_ = 0;
}

}  // namespace rb
