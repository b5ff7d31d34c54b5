#pragma once
// Sprites: the names of the procedurally drawn shapes ("meteor_big", "spark", "beam"), interned to
// small ids so that renderers carry a 16-bit number and the drawing backend looks its shape up in
// an array, with no string work per frame.
//
// Ids are stable for the whole process (they are not reset by a new Engine), so a game file may
// keep `static const SpriteId kSpark = Sprites::Id("spark");`. Interning allocates the first
// time a name is seen: do it while building the scene, not per frame. Main thread only.
#include <cstdint>
#include <string_view>

namespace rb {

struct SpriteId {
    uint16_t value = 0;  // 0: no sprite (the backend draws nothing, or a plain rectangle)
    constexpr bool operator==(const SpriteId&) const = default;
    constexpr bool IsNone() const { return value == 0; }
};

namespace Sprites {
// The id of a name, registering it on first use. The empty name is SpriteId{} (none).
SpriteId Id(std::string_view name);
// The id of a name already registered, or none; never registers.
SpriteId Find(std::string_view name);
// The name of an id; empty for none or an id never handed out.
std::string_view Name(SpriteId id);
// Number of registered names; valid ids are 1..Count().
std::size_t Count();
}  // namespace Sprites

}  // namespace rb
