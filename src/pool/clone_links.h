#pragma once
// CloneLinks: which pool a spawned copy belongs to, keyed by the copy's handle.
//
// The key is the handle (slot + generation), not the pointer, so a copy that was destroyed
// never matches a new object that happens to take its memory or its slot.
//
// Open addressing with linear probing and backward-shift deletion: no tombstones, so the
// endless insert/erase of spawn and despawn never degrades the table and never allocates once
// it has grown to the largest number of copies out at the same time. Growing is the only
// allocation; it first drops entries whose copy no longer exists.
//
// Keys must be handles of engine objects (rb::Object): an entry whose key no longer resolves
// counts as dead and goes at the next growth. Values are plain handles, never looked at.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/object.h"

namespace VeskPoolObject {

class CloneLinks {
public:
    // The value stored for key, or nullptr. The pointer is valid until the next Set or Erase.
    const rb::Handle* Find(rb::Handle key) const;
    // Inserts or overwrites.
    void Set(rb::Handle key, rb::Handle value);
    // True if there was an entry.
    bool Erase(rb::Handle key);
    // Empties the table and keeps its buckets.
    void Clear();
    // Makes room for n entries without further allocation.
    void Reserve(std::size_t n);

    std::size_t Size() const { return size_; }
    std::size_t BucketCount() const { return slots_.size(); }

private:
    struct Slot {
        rb::Handle key;  // generation 0: free
        rb::Handle value;
    };
    static uint64_t Hash(rb::Handle h);
    std::size_t Home(rb::Handle h) const { return static_cast<std::size_t>(Hash(h)) & (slots_.size() - 1); }
    std::size_t IndexOf(rb::Handle key) const;  // slots_.size() when absent
    void Rebuild(std::size_t buckets, bool dropDead);

    std::vector<Slot> slots_;  // size 0 or a power of two, at most half full
    std::size_t size_ = 0;
};

}  // namespace VeskPoolObject
