#pragma once
// The pictures of the game, drawn in code at start-up: no image files to ship or load.
//
// Renderers and UI images name their pictures ("meteor_big", "spark", "beam", "panel_round"); the
// backend picks one of the art kinds below by keywords in the name (see ArtForName), so a name
// chosen by any part of the game draws as something deliberate without a table to keep in step.
// Every picture is white (or grey) on a transparent ground, so the renderer's colour tints it.
//
// Pixmaps are straight-alpha RGBA, 4 bytes a pixel, top row first. Generation is deterministic
// (fixed hash noise, no global random state).
#include <cstdint>
#include <string_view>
#include <vector>

namespace rb::sdl {

enum class ArtKind : uint8_t {
    Square,   // plain white: UI rectangles, unknown UI names
    Panel,    // rounded rectangle with a soft edge, for sliced panels, buttons and bars
    Disc,     // a solid round shape with a smooth edge (dots, knobs, coins)
    Ring,     // an annulus
    Glow,     // soft radial falloff: sparks, particles, explosions, lights (drawn additive)
    Flare,    // a hot white core in a wide glow: beam end caps, muzzle flashes (additive)
    Star,     // a bright point with a four-way cross flare (additive)
    Nebula,   // a large soft noisy cloud for the background (additive)
    Beam,     // the cross-section of a laser: white core, glowing sides; tiles along its length
    Rock,     // grey rock with craters and grain; meteors map it inside their outline
    Ice,      // a pale frosted overlay with facets and cracks
    Crystal,  // a faceted gem
    Gun,      // a turret: a domed base with a barrel pointing up
    Check,    // a check mark (toggles)
    Arrow,    // a chevron pointing right
    Chest,    // a small treasure chest
    Count
};

struct Pixmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
    uint8_t* At(int x, int y) { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
    const uint8_t* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

// The picture of one kind, at its native size (a few dozen to 128 pixels a side).
Pixmap MakeArt(ArtKind kind);

// The kind a picture name draws as. UI pictures fall back to Square (layouts expect exact
// rectangles); world sprites to Panel, a rounded tile.
ArtKind ArtForName(std::string_view name, bool forUi);

// Additive kinds add light instead of covering what is behind them.
bool IsAdditive(ArtKind kind);

// Pixels of a Panel's border that keep their size when the picture is sliced (9-patch), and the
// grey of everything inside that border (the same all over, so it can be filled flat).
inline constexpr int kPanelBorderPixels = 24;
inline constexpr float kPanelBodyShade = 0.9f;

// The deep-space backdrop at width x height pixels: a vertical gradient from the base colour
// (darker at the top, a little lighter and bluer at the bottom) with a few soft nebulae. Opaque.
// Made once per window size and drawn as one plain copy, which keeps it cheap for a software
// renderer (large blended shapes are what such a renderer is slowest at).
Pixmap MakeSpaceBackdrop(int width, int height, float baseR, float baseG, float baseB);

// Lowercase ASCII name of a kind, for logs and tests.
std::string_view ArtKindName(ArtKind kind);

}  // namespace rb::sdl
