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
    std::size_t PendingCount() const { return game_.size() + real_.size() - cancelled_; }
    void Clear();

    void SetTimes(double gameNow, double realNow) { gameNow_ = gameNow; realNow_ = realNow; }

private:
    struct Entry {
        double due = 0;
        uint64_t seq = 0;
        Handle target;
        void* owner = nullptr;
        MethodKey key;
        void (*thunk)(void*, const MethodKey&) = nullptr;
        float repeat = -1;
        bool cancelled = false;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    void Push(Entry e, float delay, Clock clock);
    void RunHeap(std::vector<Entry>& heap, double now, Clock clock);

    std::vector<Entry> game_, real_, deferred_;
    uint64_t nextSeq_ = 1;
    std::size_t cancelled_ = 0;
    double gameNow_ = 0, realNow_ = 0;
};

}  // namespace rb
