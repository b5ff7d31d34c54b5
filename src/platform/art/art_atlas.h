#pragma once
// ArtAtlas: the picture of every art kind in the table (art_kinds.h) in one sheet, so a whole
// frame of sprites, shapes and particles can go to the renderer as a few batches on one texture.
//
// Each picture is surrounded by a copy of its own edge pixels (the padding), so bilinear
// filtering at a region's border never pulls in a neighbour and tiled pictures join without seams.
// Pure pixels here; the backend uploads sheet() once.
#include <array>
#include <cstdint>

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

    // Draws every kind of the table and packs them in id order. False if they did not fit (a
    // programming error: the sheet is sized for the set).
    bool Build();
    // The table's version() the sheet was last built from.
    uint32_t builtVersion() const { return builtVersion_; }

    const Pixmap& sheet() const { return sheet_; }
    // An id without a kind has an empty region.
    const AtlasRegion& region(ArtKind kind) const {
        const auto i = static_cast<std::size_t>(kind);
        return regions_[i < kMaxArtKinds ? i : 0];
    }

private:
    Pixmap sheet_;
    std::array<AtlasRegion, kMaxArtKinds> regions_{};
    uint32_t builtVersion_ = 0;
};

}  // namespace rb::sdl
