#pragma once
// What the world and interface drawers share for one frame: the renderer, the batch, the
// picture sheet and where the reference screen sits in the window.
#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/art_atlas.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/letterbox.h"

namespace rb::sdl {

struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    GeometryBatch* batch = nullptr;
    SDL_Texture* artTexture = nullptr;
    const ArtAtlas* atlas = nullptr;
    Letterbox letterbox;
    bool software = false;  // SDL's own rasteriser: keep triangles few and their boxes tight

    const AtlasRegion& Region(ArtKind k) const { return atlas->region(k); }
    // Makes the art sheet current with the kind's blend mode.
    void UseArt(ArtKind k) const {
        batch->Use(artTexture, IsAdditive(k) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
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
