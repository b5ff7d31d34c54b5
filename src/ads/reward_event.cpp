/*
 * Keeps an ordered callback list that may change while it is being called. Outside a raise,
 * removal erases entries at once; during one it only stamps them with a rising version, so the
 * indexes of running loops stay valid. The outermost raise sweeps out stamped entries when it
 * ends.
 */
#include "ads/reward_event.h"

#include "platform/core/statics.h"

namespace rb::game {

RewardEvent::RewardEvent() {
    Statics::Register([](void* self) {
        auto* e = static_cast<RewardEvent*>(self);
        e->Clear();
        e->playing_ = 0;
    }, this);
}

void RewardEvent::Clear() {
    if (raising_ == 0) {
        entries_.clear();
        return;
    }
    // Entries already stamped keep their older version; a newer one could revive them for a raise
    // that began after their removal.
    for (Entry& e : entries_)
        if (e.removedAt == 0) e.removedAt = ++version_;
    dirty_ = true;
}

std::size_t RewardEvent::Count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.removedAt == 0;
    return n;
}

// Equality ignores the video, and stamped entries are passed over, so a second removal during a
// raise takes the next earlier match.
void RewardEvent::RemoveEntry(const Entry& probe) {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.removedAt != 0 || !e.Same(probe)) continue;
        if (raising_ == 0) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            e.removedAt = ++version_;
            dirty_ = true;
        }
        return;
    }
}

void RewardEvent::RaiseFor(uint32_t video, bool value) { Call(false, video, value); }
void RewardEvent::Raise(bool value) { Call(true, 0, value); }

void RewardEvent::Call(bool all, uint32_t video, bool value) {
    const std::size_t count = entries_.size();
    const uint64_t startVersion = version_;
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
        // By value and index: a subscriber may add to the list and move it.
        const Entry e = entries_[i];
        // If a raise starts at version 5 and an entry is then stamped 6, this raise still calls
        // it, but a nested one starting at 6 skips it.
        if (e.removedAt != 0 && e.removedAt <= startVersion) continue;
        if (!all && e.video != 0 && e.video != video) continue;
        if (!e.owner.IsEmpty() && Object::Resolve(e.owner) == nullptr) continue;
        e.thunk(e.obj, e.key, value);
    }
    // Nested raises leave compaction to the outermost, whose loop still relies on its indexes and
    // count.
    if (--raising_ == 0 && dirty_) Compact();
}

void RewardEvent::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r)
        if (entries_[r].removedAt == 0) entries_[w++] = entries_[r];
    entries_.resize(w);
    dirty_ = false;
}

}  // namespace rb::game
