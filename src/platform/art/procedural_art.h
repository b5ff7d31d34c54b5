#pragma once
// The pictures drawn in code at start-up: no image files to ship or load.
//
// Each art kind (render/sprites.h: ArtKind) is one picture, drawn by the painter the table of
// kinds holds for it (art_kinds.h): the engine's generic shapes here, the game's own pictures in
// the game. A renderer or an image shows the art that the game registered for its picture id
// (Sprites::Register). Every picture is white (or grey) on a transparent ground, so the renderer's colour tints it.
//
// Pixmaps are straight-alpha RGBA, 4 bytes a pixel, top row first. Generation is deterministic
// (fixed hash noise, no global random state).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/sprites.h"

namespace rb::sdl {

struct Pixmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, top row first
    uint8_t* At(int x, int y) { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
    const uint8_t* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

// The picture of one kind, at its native size (a few dozen to 128 pixels a side); a plain
// Square for an id without a kind.
Pixmap MakeArt(ArtKind kind);

// Additive kinds add light instead of covering what is behind them (false for an id without a
// kind).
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

// Lowercase ASCII name of a kind, for logs and tests ("none" for an id without a kind).
std::string_view ArtKindName(ArtKind kind);

}  // namespace rb::sdl
