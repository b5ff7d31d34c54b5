#pragma once
// What the world and interface drawers share for one frame: the target, the batch, the picture
// sheet and where the reference screen sits in the output.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/art_atlas.h"
#include "platform/sdl/draw_target.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/letterbox.h"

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

// Picture ids to art kinds, resolved from the name the first time an id is drawn and kept in an
// array indexed by id, so a frame does no string work. Growing the array (a new id seen)
// allocates; ids are made while the scene is built, so that happens in the first frames only.
class ArtLookup {
public:
    explicit ArtLookup(bool forUi) : forUi_(forUi) { kinds_.reserve(256); }
    template <class NameOf>
    ArtKind Get(std::size_t id, NameOf&& nameOf) {
        if (id >= kinds_.size()) kinds_.resize(id + 1, kUnresolved);
        uint8_t& k = kinds_[id];
        if (k == kUnresolved) k = static_cast<uint8_t>(ArtForName(nameOf(), forUi_));
        return static_cast<ArtKind>(k);
    }

private:
    static constexpr uint8_t kUnresolved = 0xFF;
    std::vector<uint8_t> kinds_;
    bool forUi_;
};

}  // namespace rb::sdl
