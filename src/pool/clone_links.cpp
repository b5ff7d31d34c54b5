#include "pool/clone_links.h"

#include <utility>

namespace VeskPoolObject {

uint64_t CloneLinks::Hash(rb::Handle h) {
    // Slot indices are small and dense; mix them so neighbours spread over the table.
    uint64_t x = (static_cast<uint64_t>(h.index) << 32) | h.generation;
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

std::size_t CloneLinks::IndexOf(rb::Handle key) const {
    if (slots_.empty() || key.IsEmpty()) return slots_.size();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.key.IsEmpty()) return slots_.size();
        if (s.key == key) return i;
    }
}

const rb::Handle* CloneLinks::Find(rb::Handle key) const {
    std::size_t i = IndexOf(key);
    return i < slots_.size() ? &slots_[i].value : nullptr;
}

void CloneLinks::Set(rb::Handle key, rb::Handle value) {
    if (key.IsEmpty()) return;
    if (std::size_t i = IndexOf(key); i < slots_.size()) {
        slots_[i].value = value;
        return;
    }
    if ((size_ + 1) * 2 > slots_.size()) {
        // Copies destroyed while out in the scene leave entries behind; clear them out before
        // deciding how big the table has to be.
        std::size_t live = 0;
        for (const Slot& s : slots_)
            if (!s.key.IsEmpty() && rb::Object::Resolve(s.key)) ++live;
        std::size_t buckets = 16;
        while ((live + 1) * 2 > buckets) buckets *= 2;
        Rebuild(buckets < slots_.size() ? slots_.size() : buckets, true);
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(key);
    while (!slots_[i].key.IsEmpty()) i = (i + 1) & mask;
    slots_[i] = {key, value};
    ++size_;
}

bool CloneLinks::Erase(rb::Handle key) {
    std::size_t hole = IndexOf(key);
    if (hole >= slots_.size()) return false;
    const std::size_t mask = slots_.size() - 1;
    // Pull later members of the probe run back into the hole, so lookups never need to step
    // over a removed slot.
    for (std::size_t j = (hole + 1) & mask; !slots_[j].key.IsEmpty(); j = (j + 1) & mask) {
        const std::size_t home = Home(slots_[j].key);
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            slots_[hole] = slots_[j];
            hole = j;
        }
    }
    slots_[hole] = Slot{};
    --size_;
    return true;
}

void CloneLinks::Clear() {
    for (Slot& s : slots_) s = Slot{};
    size_ = 0;
}

void CloneLinks::Reserve(std::size_t n) {
    std::size_t buckets = 16;
    while (n * 2 > buckets) buckets *= 2;
    if (buckets > slots_.size()) Rebuild(buckets, false);
}

void CloneLinks::Rebuild(std::size_t buckets, bool dropDead) {
    std::vector<Slot> old(buckets);
    old.swap(slots_);
    size_ = 0;
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.key.IsEmpty() || (dropDead && !rb::Object::Resolve(s.key))) continue;
        std::size_t i = Home(s.key);
        while (!slots_[i].key.IsEmpty()) i = (i + 1) & mask;
        slots_[i] = s;
        ++size_;
    }
}

}  // namespace VeskPoolObject
