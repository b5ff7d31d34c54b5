#pragma once
// SlotList<T, &T::slot_>: the list a system walks every frame (components with an Update, live
// renderers, running animators), with O(1) add and remove. Each member keeps its own index in
// the int field named by the template argument (-1 while it is not in the list).
//
// Members may join or leave while the list is walked, by the very calls the walk makes:
//   - a member that leaves during a walk leaves a hole (nullptr) that the walk skips; the end of
//     the outermost walk closes all holes in one pass, keeping the order;
//   - a member that joins during a walk goes at the end and waits for the next walk;
//   - outside a walk, SlotOrder::Any moves the last member into the leaver's place (the order of
//     a walk changes), while SlotOrder::Kept leaves a hole closed by the next walk, so the walk
//     always runs in the order members joined (the engine's hooks run in registration order).
// Each member also carries a mark (off when it joins), kept with it through every move, so that a
// walk can pass over unmarked members without touching their memory (WalkMarked). The marks are
// bits, 64 to a word: a walk finds the next marked member with one count of trailing zeros.
// Not thread-safe. Growing past the reserved size allocates; nothing else does.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rb {

enum class SlotOrder { Any, Kept };

template <class T, int T::*Slot, SlotOrder Order = SlotOrder::Any>
class SlotList {
public:
    explicit SlotList(std::size_t reserve = 0) {
        items_.reserve(reserve);
        marks_.reserve(reserve / 64 + 1);
    }
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;

    // False if the item is in the list already.
    bool Add(T& item) {
        if (item.*Slot >= 0) return false;
        item.*Slot = static_cast<int>(items_.size());
        if (items_.size() % 64 == 0) marks_.push_back(0);
        items_.push_back(&item);
        ++count_;
        return true;
    }

    // False if the item was not in the list.
    bool Remove(T& item) {
        if (item.*Slot < 0) return false;
        const auto slot = static_cast<std::size_t>(item.*Slot);
        if (walking_ > 0 || Order == SlotOrder::Kept) {
            items_[slot] = nullptr;
            PutMark(slot, false);
            dirty_ = true;
        } else {
            const std::size_t lastSlot = items_.size() - 1;
            T* last = items_.back();
            items_[slot] = last;
            PutMark(slot, Mark(lastSlot));
            PutMark(lastSlot, false);
            if (last) last->*Slot = static_cast<int>(slot);
            items_.pop_back();
            if (items_.size() % 64 == 0) marks_.pop_back();
        }
        item.*Slot = -1;
        --count_;
        return true;
    }

    // Calls f(T&) for every member that was in the list when the walk began and is still in it.
    template <class F>
    void Walk(F&& f) {
        ++walking_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) f(*item);
        if (--walking_ == 0) Tidy();
    }

    // Marks a member (or clears its mark); false if it is not in the list.
    bool SetMark(const T& item, bool on) {
        if (item.*Slot < 0) return false;
        PutMark(static_cast<std::size_t>(item.*Slot), on);
        return true;
    }
    bool marked(const T& item) const { return item.*Slot >= 0 && Mark(static_cast<std::size_t>(item.*Slot)); }

    // Walk, for the marked members only, in the same order; once `all` reads true (f may set
    // it) the unmarked ones that follow are visited too.
    template <class F>
    void WalkMarked(const bool& all, F&& f) {
        ++walking_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The marks are read afresh at every step: f may set or clear some.
            if (!all && (i = NextMarked(i, n)) >= n) break;
            if (T* item = items_[i]) f(*item);
        }
        if (--walking_ == 0) Tidy();
    }

    // Takes every member out of the list, in order, and calls f(T&) for it after taking it out:
    // members that join meanwhile are taken in this same pass. The list is empty afterwards.
    template <class F>
    void Drain(F&& f) {
        ++walking_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            T* item = items_[i];
            if (!item) continue;
            items_[i] = nullptr;
            item->*Slot = -1;
            --count_;
            f(*item);
        }
        items_.clear();
        marks_.clear();
        dirty_ = false;
        --walking_;
    }

    // Closes the holes now, unless a walk is running (its end will).
    void Tidy() {
        if (walking_ > 0 || !dirty_) return;
        std::size_t w = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            T* item = items_[i];
            if (!item) continue;
            item->*Slot = static_cast<int>(w);
            const bool mark = Mark(i);
            PutMark(i, false);
            PutMark(w, mark);
            items_[w++] = item;
        }
        items_.resize(w);
        marks_.resize((w + 63) / 64);
        dirty_ = false;
    }

    // The slots, holes included (nullptr), in walking order.
    std::span<T* const> slots() const { return items_; }
    // Members in the list.
    std::size_t count() const { return count_; }
    bool walking() const { return walking_ > 0; }

private:
    bool Mark(std::size_t slot) const { return (marks_[slot / 64] >> (slot % 64) & 1u) != 0; }
    void PutMark(std::size_t slot, bool on) {
        const uint64_t bit = uint64_t{1} << (slot % 64);
        if (on) marks_[slot / 64] |= bit;
        else marks_[slot / 64] &= ~bit;
    }
    // The first marked slot at i or after it, or n when there is none below n.
    std::size_t NextMarked(std::size_t i, std::size_t n) const {
        std::size_t w = i / 64;
        uint64_t word = marks_[w] & (~uint64_t{0} << (i % 64));
        const std::size_t words = (n + 63) / 64;
        while (word == 0) {
            if (++w >= words) return n;
            word = marks_[w];
        }
        const std::size_t at = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        return at < n ? at : n;
    }

    std::vector<T*> items_;
    std::vector<uint64_t> marks_;  // a bit per slot, 64 slots to a word
    std::size_t count_ = 0;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace rb
