#pragma once
// Calls scheduled on a component by method, due at a time on the game clock (scaled) or the real
// clock. Calls run in due-time order, and calls due at the same time in the order they were
// scheduled. A call scheduled while the due calls run waits at least until the next frame.
// Cancelled calls and calls whose component was destroyed are dropped without touching it.
#include <cstdint>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"

namespace rb {

class Component;

class Scheduler {
public:
    enum class Clock { Game, Real };

    // Room for this many pending calls is made up front, so a game that stays below it never
    // grows the scheduler mid-run (cancelled calls keep their slot until they fall due).
    static constexpr std::size_t kInitialCapacity = 1024;
    Scheduler();

    // The scheduler of the current engine.
    static Scheduler& Get();

    template <class T>
    void Schedule(T* target, void (T::*method)(), float delay, float repeat, Clock clock) {
        Entry e;
        e.target = static_cast<Object*>(target)->GetHandle();
        e.owner = target;
        e.key = MethodKey::Of(method);
        e.thunk = [](void* o, const MethodKey& k) { (static_cast<T*>(o)->*(k.As<void (T::*)()>()))(); };
        e.repeat = repeat;
        Push(e, delay, clock);
    }

    void CancelAll(const void* owner);
    void Cancel(const void* owner, const MethodKey& key);
    bool IsPending(const void* owner, const MethodKey& key) const;
    bool IsPendingAny(const void* owner) const;

    // Runs every call due at or before the clocks' current times.
    void RunDue(double gameNow, double realNow);
    std::size_t PendingCount() const { return live_; }
    void Clear();

    void SetTimes(double gameNow, double realNow) { gameNow_ = gameNow; realNow_ = realNow; }

private:
    // The calls live in a slab. Pending calls sit in a timing wheel per clock: buckets of
    // 1/128 s, each an intrusive list through the slab, so scheduling is O(1) and running the
    // due calls costs what is due (a heap would cost log n per call, which shows at a few
    // thousand timers). Calls beyond the wheel's horizon wait in a small overflow list.
    static constexpr double kBucketSeconds = 1.0 / 128.0;
    static constexpr uint32_t kBuckets = 2048;  // a 16 s horizon
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    struct Entry {
        Handle target;
        void* owner = nullptr;
        MethodKey key;
        void (*thunk)(void*, const MethodKey&) = nullptr;
        double due = 0;
        uint64_t seq = 0;
        float repeat = -1;
        uint32_t next = kNone;
        bool inUse = false;
        bool cancelled = false;
    };
    struct Wheel {
        std::vector<uint32_t> heads = std::vector<uint32_t>(kBuckets, kNone);
        std::vector<uint32_t> overflow;  // slots beyond the horizon
        int64_t overflowFirst = INT64_MAX;  // the earliest bucket among them
        int64_t cursor = 0;              // first bucket not yet fully run
    };

    void Push(const Entry& e, float delay, Clock clock);
    void Insert(Wheel& wheel, uint32_t slot);
    void RunWheel(Wheel& wheel, double now);
    void Release(uint32_t slot);
    bool Pending(const Entry& e, const void* owner) const;

    std::vector<Entry> slab_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> due_, keep_;  // scratch lists, reused every frame
    Wheel game_, real_;
    uint64_t nextSeq_ = 1;
    std::size_t live_ = 0;
    double gameNow_ = 0, realNow_ = 0;
};

}  // namespace rb
