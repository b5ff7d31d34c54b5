#include "platform/render/sprites.h"

#include <deque>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace rb::Sprites {
namespace {
// A deque keeps each name at a fixed address, so Name() can hand out views that stay valid.
// The list is short (a few dozen shapes) and searched only when ids are made, so a linear scan
// is the simplest thing that works.
std::deque<std::string>& names() {
    static std::deque<std::string> list;
    return list;
}
}  // namespace

SpriteId Find(std::string_view name) {
    if (name.empty()) return {};
    auto& list = names();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return SpriteId{static_cast<uint16_t>(i + 1)};
    return {};
}

SpriteId Id(std::string_view name) {
    if (name.empty()) return {};
    if (SpriteId found = Find(name); !found.IsNone()) return found;
    auto& list = names();
    if (list.size() >= std::numeric_limits<uint16_t>::max()) {
        Log::Error("too many sprite names; the new one draws as none");
        return {};
    }
    list.emplace_back(name);
    return SpriteId{static_cast<uint16_t>(list.size())};
}

std::string_view Name(SpriteId id) {
    auto& list = names();
    if (id.value == 0 || id.value > list.size()) return {};
    return list[id.value - 1u];
}

std::size_t Count() { return names().size(); }

}  // namespace rb::Sprites
