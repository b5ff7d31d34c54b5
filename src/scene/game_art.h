#pragma once
// The game's own art kinds: the pictures of its guns and beams, rocks, ice, gems, chests, the
// tutorial's hand and its interface icons, each an id after the engine's generic shapes
// (render/sprites.h). RegisterArtKinds (game_tables.h, art_kinds.cpp) gives each its painter
// (art_painters.cpp) and the beam its layout on screen. The ids are one shared space: they are
// all here, in the order their pictures pack into the art sheet.
#include "platform/render/sprites.h"

namespace rb::game::GameArt {

inline constexpr ArtKind Beam = GameArtKind(0);     // a laser's cross-section: white core, glowing sides
inline constexpr ArtKind Rock = GameArtKind(1);     // grey rock with craters and grain (the meteors' fill)
inline constexpr ArtKind Ice = GameArtKind(2);      // a pale frosted overlay with facets and cracks
inline constexpr ArtKind Crystal = GameArtKind(3);  // a faceted gem
inline constexpr ArtKind Gun = GameArtKind(4);      // a turret: a domed base with a barrel pointing up
inline constexpr ArtKind Check = GameArtKind(5);    // a check mark (toggles)
inline constexpr ArtKind Arrow = GameArtKind(6);    // a chevron pointing right
inline constexpr ArtKind Chest = GameArtKind(7);    // a small treasure chest
inline constexpr ArtKind Hand = GameArtKind(8);     // a hand pointing up with its index finger
inline constexpr ArtKind Gear = GameArtKind(9);     // a cog wheel with a hole (settings)

}  // namespace rb::game::GameArt
