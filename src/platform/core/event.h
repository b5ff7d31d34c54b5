#pragma once
// Event<Args...>: an ordered list of subscribers, each an object plus one of its methods (or a
// plain function).
//
//  - Add appends; the same pair may be added more than once and then runs once per entry.
//  - Remove takes out the LAST entry equal to the pair; nothing if there is none.
//  - Raise calls the list as it stood when the raise began: an entry removed during the raise is
//    still called in that raise; one added during it is called from the next raise on.
//    Reentrant raises are safe. Nothing allocates once the list has reached its size.
//  - A subscriber that is an engine Object and was destroyed without unsubscribing is skipped
//    instead of being called through a dangling pointer.
//  - A subscription may carry a tag (AddTagged); RaiseIf calls only the subscriptions whose tag
//    it keeps, in the same order and with the same rules.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/statics.h"

namespace rb {

// The bytes of a member-function pointer, so subscribers and scheduled calls can be compared
// by (object, method) without knowing the object's class.
struct MethodKey {
    alignas(8) unsigned char bytes[16] = {};
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }

    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes), "member pointer too large");
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }
    template <class M>
    M As() const {
        M m;
        std::memcpy(&m, bytes, sizeof(M));
        return m;
    }
};

template <class... Args>
class Event {
public:
    using Thunk = void (*)(void* obj, const MethodKey& key, Args... args);

    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        entries_.push_back(Make(obj, method));
    }
    void Add(void (*fn)(Args...)) { entries_.push_back(MakeFree(fn)); }
    // As Add, with a tag for RaiseIf, and the engine object whose destruction ends the
    // subscription when that is not obj itself (an empty handle: obj, if it is an Object).
    template <class T>
    void AddTagged(uint32_t tag, T* obj, void (T::*method)(Args...), Handle owner = {}) {
        Entry e = Make(obj, method);
        e.tag = tag;
        if (!owner.IsEmpty()) e.owner = owner;
        entries_.push_back(e);
    }

    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) { RemoveEntry(Make(obj, method)); }
    void Remove(void (*fn)(Args...)) { RemoveEntry(MakeFree(fn)); }

    // Room for this many subscriptions without growing (a list that fills up mid-game would
    // allocate then).
    void Reserve(std::size_t n) { entries_.reserve(n); }

    // Drops every subscriber.
    void Clear() {
        if (raising_ == 0) {
            entries_.clear();
        } else {
            for (auto& e : entries_)
                if (e.removedAt == 0) e.removedAt = ++version_;
            dirty_ = true;
        }
    }

    // Number of current subscriptions (entries removed during a raise no longer count).
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e.removedAt == 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        RaiseIf([](uint32_t) { return true; }, args...);
    }

    // Raise for the subscriptions whose tag keep(tag) accepts.
    template <class Keep>
    void RaiseIf(Keep keep, Args... args) {
        const std::size_t count = entries_.size();
        const uint64_t startVersion = version_;
        ++raising_;
        for (std::size_t i = 0; i < count; ++i) {
            // Read by index each time: a subscriber may append and reallocate the vector.
            Entry e = entries_[i];
            if (e.removedAt != 0 && e.removedAt <= startVersion) continue;
            if (!keep(e.tag)) continue;
            if (!e.owner.IsEmpty() && Object::Resolve(e.owner) == nullptr) continue;
            e.thunk(e.obj, e.key, args...);
        }
        if (--raising_ == 0 && dirty_) Compact();
    }

private:
    struct Entry {
        void* obj = nullptr;
        MethodKey key;
        Thunk thunk = nullptr;
        Handle owner;          // set when obj is an engine Object
        uint64_t removedAt = 0;  // 0: live; else the version at which it was removed
        uint32_t tag = 0;
        bool Same(const Entry& o) const { return obj == o.obj && thunk == o.thunk && key == o.key; }
    };

    template <class T>
    static Entry Make(T* obj, void (T::*method)(Args...)) {
        Entry e;
        e.obj = obj;
        e.key = MethodKey::Of(method);
        e.thunk = [](void* o, const MethodKey& k, Args... a) {
            (static_cast<T*>(o)->*(k.As<void (T::*)(Args...)>()))(a...);
        };
        if constexpr (std::is_base_of_v<Object, T>) e.owner = static_cast<Object*>(obj)->GetHandle();
        return e;
    }
    static Entry MakeFree(void (*fn)(Args...)) {
        Entry e;
        e.key = MethodKey::Of(fn);
        e.thunk = [](void*, const MethodKey& k, Args... a) { (k.As<void (*)(Args...)>())(a...); };
        return e;
    }

    void RemoveEntry(const Entry& probe) {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.removedAt == 0 && e.Same(probe)) {
                if (raising_ == 0) {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    e.removedAt = ++version_;
                    dirty_ = true;
                }
                return;
            }
        }
    }

    void Compact() {
        std::size_t w = 0;
        for (std::size_t r = 0; r < entries_.size(); ++r)
            if (entries_[r].removedAt == 0) entries_[w++] = entries_[r];
        entries_.resize(w);
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    uint64_t version_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

// An event with static storage duration that Statics::ResetAll empties.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        Statics::Register([](void* self) { static_cast<StaticEvent*>(self)->Clear(); }, this);
    }
};

}  // namespace rb
