#include "platform/core/object.h"

#include <cassert>
#include <deque>

namespace rb {
namespace {
using Slot = detail::ObjectSlot;
struct Table {
    Table() {
        if (slots.empty()) slots.push_back(Slot{});  // slot 0 is never used
    }
    std::vector<Slot>& slots = detail::g_objectSlots;
    std::deque<uint32_t> freeSlots;
    std::size_t live = 0;
    int nextInstanceId = 1;
};
Table& table() {
    static Table t;
    return t;
}
// A freed slot waits until this many others were freed before it is reused, so a stale handle
// cannot meet a new object soon (and never matches it anyway, thanks to the generation).
constexpr std::size_t kMinFreeBeforeReuse = 64;
}  // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (t.freeSlots.size() > kMinFreeBeforeReuse) {
        index = t.freeSlots.front();
        t.freeSlots.pop_front();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    Slot& s = t.slots[index];
    s.object = this;
    handle_ = {index, s.generation};
    instanceId_ = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    if (handle_.index < t.slots.size()) {
        Slot& s = t.slots[handle_.index];
        if (s.object == this) {
            s.object = nullptr;
            if (++s.generation == 0) s.generation = 1;
            t.freeSlots.push_back(handle_.index);
            --t.live;
        }
    }
}

std::size_t Object::LiveCount() { return table().live; }

namespace detail {
void ResetObjectTable() {
    Table& t = table();
    if (t.live != 0) return;  // objects still alive keep their slots valid
    // Generations are kept so that handles from an earlier engine never match again.
    t.freeSlots.clear();
    for (uint32_t i = 1; i < t.slots.size(); ++i) t.freeSlots.push_back(i);
}
}  // namespace detail

}  // namespace rb
