#pragma once
// Sprites: the pictures renderers and images show. A picture has a name ("meteor_big", "spark"),
// interned to a small id so that renderers carry a 16-bit number, and the art it is drawn with:
// one of the art kinds below, each painted in code. The drawing backend looks the art up by id
// in an array, with no string work per frame.
//
// The game says which art each of its pictures uses, in a table it registers while the scene is
// built (src/scene/pictures.cpp), after the art kinds of its own (src/scene/art_kinds.cpp);
// the engine never guesses the art from a picture's name. A picture with no registered art
// draws as a plain rectangle in the renderer's colour (Square) in the interface, or a rounded
// tile (Panel) in the world, and the backend logs its name once.
//
// Ids and arts are kept for the whole process (a new Engine resets neither), so a game file may
// keep `static const SpriteId kSpark = Sprites::Id("spark");`. Interning allocates the first
// time a name is seen: do it while building the scene, not per frame. Main thread only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace rb {

struct SpriteId {
    uint16_t value = 0;  // 0: no sprite (the backend draws nothing, or a plain rectangle)
    constexpr bool operator==(const SpriteId&) const = default;
    constexpr bool IsNone() const { return value == 0; }
};

// The art a picture is drawn with: an id in the table of art kinds (platform/art/art_kinds.h),
// where each kind has a painter that draws it once at start-up. The engine paints the generic
// shapes below itself; the game adds its own pictures with ids from FirstGameKind on. Every
// picture is white (or grey) on a transparent ground, so the renderer's colour tints it.
enum class ArtKind : uint8_t {
    Square,   // plain white: UI rectangles
    Panel,    // rounded rectangle with a soft edge, for sliced panels, buttons and bars
    Disc,     // a solid round shape with a smooth edge (dots, knobs, coins)
    Ring,     // an annulus
    Glow,     // soft radial falloff: sparks, particles, explosions, lights (drawn additive)
    Flare,    // a hot white core in a wide glow: end caps, flashes (additive)
    Star,     // a bright point with a four-way cross flare (additive)
    Nebula,   // a large soft noisy cloud for the background (additive)
    FirstGameKind,
};
// Ids run 0 .. kMaxArtKinds - 1.
inline constexpr std::size_t kMaxArtKinds = 32;
// The game's i-th own kind.
constexpr ArtKind GameArtKind(unsigned i) {
    return static_cast<ArtKind>(static_cast<unsigned>(ArtKind::FirstGameKind) + i);
}

// One row of a picture table: a picture's name and the art it is drawn with.
struct SpriteArt {
    std::string_view name;
    ArtKind art;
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

// Gives a picture its art (registering the name if new) and returns its id. Registering a name
// again replaces its art. The empty name and an id from kMaxArtKinds on register nothing and
// return none.
SpriteId Register(std::string_view name, ArtKind art);
void Register(std::span<const SpriteArt> table);
// Whether the picture has art registered.
bool HasArt(SpriteId id);
// The picture's registered art, or `fallback` for none or a picture without art.
ArtKind Art(SpriteId id, ArtKind fallback);
}  // namespace Sprites

}  // namespace rb
