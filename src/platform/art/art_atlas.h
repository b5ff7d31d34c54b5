#pragma once
// ArtAtlas: every procedural picture in one sheet, so a whole frame of sprites, rocks, beams and
// particles can go to the renderer as a few batches on one texture.
//
// Each picture is surrounded by a copy of its own edge pixels (the padding), so bilinear
// filtering at a region's border never pulls in a neighbour and tiled beams join without seams.
// Pure pixels here; the backend uploads sheet() once.
#include <array>

#include "platform/art/procedural_art.h"

namespace rb::sdl {

struct AtlasRegion {
    // Texture coordinates of the picture, half a texel inside its border; v down (top row 0).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the sheet
};

class ArtAtlas {
public:
    static constexpr int kSize = 512;
    static constexpr int kPadding = 2;

    // Draws every kind and packs them. False if they did not fit (a programming error: the
    // sheet is sized for the set).
    bool Build();

    const Pixmap& sheet() const { return sheet_; }
    const AtlasRegion& region(ArtKind kind) const { return regions_[static_cast<std::size_t>(kind)]; }

private:
    Pixmap sheet_;
    std::array<AtlasRegion, static_cast<std::size_t>(ArtKind::Count)> regions_{};
};

}  // namespace rb::sdl
