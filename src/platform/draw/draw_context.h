#pragma once
// What the world and interface drawers share for one frame: the target, the batch, the picture
// sheet and where the reference screen sits in the output.
#include <cstdint>
#include <vector>

#include "platform/render/sprites.h"
#include "platform/art/art_atlas.h"
#include "platform/raster/draw_target.h"
#include "platform/raster/geometry_batch.h"
#include "platform/raster/letterbox.h"

namespace rb::sdl {

struct DrawContext {
    DrawTarget* target = nullptr;
    GeometryBatch* batch = nullptr;
    const ArtAtlas* atlas = nullptr;
    Letterbox letterbox;
    // The reference screen's pixels in the output: nothing is drawn over the bars, as nothing
    // shows beyond a phone's screen.
    ClipRect area;
    // SDL's own software rasteriser: keep triangles few, their boxes tight and their colours flat.
    bool software = false;

    const AtlasRegion& Region(ArtKind k) const { return atlas->region(k); }
    // Makes the art sheet current with the kind's blend mode.
    void UseArt(ArtKind k) const { batch->Use(TextureSlot::Art, IsAdditive(k) ? RasterBlend::Add : RasterBlend::Blend); }
};

// Picture ids to art kinds: the art the game registered for the id (Sprites::Art, an array
// look-up), or the drawer's fallback for a picture without art or whose art kind has no painter
// (art_kinds.h), whose name is logged the first time it is drawn. Marking an id as reported grows an array: that happens while a new picture is
// first seen, not in steady frames.
class ArtLookup {
public:
    explicit ArtLookup(ArtKind fallback) : fallback_(fallback) { reported_.reserve(256); }
    ArtKind Get(SpriteId id);

private:
    std::vector<bool> reported_;
    ArtKind fallback_;
};

}  // namespace rb::sdl
