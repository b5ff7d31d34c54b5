#pragma once
// The table of art kinds: for each id (render/sprites.h: ArtKind), its name, the painter that
// draws its picture and how it blends. The engine's generic shapes (Square .. Nebula) are in the
// table from the start; the game adds its own kinds at ids from ArtKind::FirstGameKind before
// it builds its scene (src/scene/art_kinds.cpp).
//
// The table lasts for the whole process, like the picture names (a new Engine does not reset
// it). A drawer paints its sheet from it, and paints it again when version() moves, so kinds
// added after a window opened show from its next frame. Main thread only.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/art/procedural_art.h"

namespace rb::sdl {

// Draws one picture at its native size (a few dozen to 128 pixels a side), deterministically.
using ArtPainter = Pixmap (*)();

struct ArtKindDef {
    std::string_view name;  // lowercase ASCII, for logs and tests; must outlive the table
    ArtPainter paint = nullptr;
    bool additive = false;  // adds light instead of covering what is behind it
};

namespace ArtKinds {
// Adds a kind, or replaces the one at that id. False (and nothing changes) for an id from
// kMaxArtKinds on, an empty name or no painter.
bool Register(ArtKind kind, const ArtKindDef& def);
// Whether the id has a kind.
bool Has(ArtKind kind);
// The kind at the id, or nullptr.
const ArtKindDef* Find(ArtKind kind);
// One past the highest id with a kind.
std::size_t End();
// Moves on every Register.
uint32_t Version();
}  // namespace ArtKinds

// The engine's own rows, Square .. Nebula in id order (procedural_art.cpp).
std::span<const ArtKindDef> EngineArtKinds();

}  // namespace rb::sdl
