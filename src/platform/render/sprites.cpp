#include "platform/render/sprites.h"

#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace rb::Sprites {
namespace {
// A deque keeps each name at a fixed address, so Name() can hand out views that stay valid.
// The list is short (a few dozen pictures) and searched only when ids are made, so a linear scan
// is the simplest thing that works.
std::deque<std::string>& names() {
    static std::deque<std::string> list;
    return list;
}
// The art of id i at [i]; kNoArt where none was registered.
constexpr uint8_t kNoArt = 0xFF;
std::vector<uint8_t>& arts() {
    static std::vector<uint8_t> list;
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

SpriteId Register(std::string_view name, ArtKind art) {
    if (static_cast<std::size_t>(art) >= kMaxArtKinds) return {};
    const SpriteId id = Id(name);
    if (id.IsNone()) return id;
    auto& list = arts();
    if (id.value >= list.size()) list.resize(id.value + 1u, kNoArt);
    list[id.value] = static_cast<uint8_t>(art);
    return id;
}

void Register(std::span<const SpriteArt> table) {
    for (const SpriteArt& row : table) Register(row.name, row.art);
}

bool HasArt(SpriteId id) {
    const auto& list = arts();
    return id.value != 0 && id.value < list.size() && list[id.value] != kNoArt;
}

ArtKind Art(SpriteId id, ArtKind fallback) {
    return HasArt(id) ? static_cast<ArtKind>(arts()[id.value]) : fallback;
}

}  // namespace rb::Sprites
