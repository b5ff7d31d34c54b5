/*
 * Carries out drawing calls on an SDL renderer it does not own, keeping one static texture per
 * slot in an array indexed by the slot's value. A slot has to be created before it can be updated,
 * copied or used by geometry: until then updates and copies do nothing, and geometry is drawn
 * untextured. Blend mode and draw colour stay set in SDL between calls, so each drawing call first
 * sets the ones it depends on.
 */
#include "platform/sdl/sdl_draw_target.h"

#include <cstddef>

namespace rb::sdl {

// One batch feeds both paths: our vertex must be SDL's, field for field.
static_assert(sizeof(RasterVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RasterVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RasterVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
SDL_BlendMode ToSdl(RasterBlend b) {
    switch (b) {
        case RasterBlend::None: return SDL_BLENDMODE_NONE;
        case RasterBlend::Add: return SDL_BLENDMODE_ADD;
        case RasterBlend::Blend: break;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

SdlTarget::SdlTarget(SDL_Renderer* renderer) : renderer_(renderer) {
    // A failed query leaves kind_ at its Gpu default.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) kind_ = TargetKind::SdlSoftware;
}

// Has to run while the renderer is alive: SDL_DestroyRenderer frees its textures too, which would
// leave these pointers dangling.
SdlTarget::~SdlTarget() {
    for (Texture& t : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlTarget::OutputSize(int& width, int& height) const { SDL_GetRendererOutputSize(renderer_, &width, &height); }

bool SdlTarget::CreateTexture(TextureSlot slot, int width, int height) {
    if (slot == TextureSlot::None || slot == TextureSlot::Count) return false;
    Texture& t = textures_[static_cast<std::size_t>(slot)];
    // The old texture goes first, so a failed create leaves the slot empty at 0 x 0 and HasTexture
    // turns false.
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    t.width = t.texture ? width : 0;
    t.height = t.texture ? height : 0;
    if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return t.texture != nullptr;
}

void SdlTarget::UpdateTexture(TextureSlot slot, int x, int y, int width, int height, const uint32_t* argb, int pitchPixels) {
    if (slot == TextureSlot::None || slot == TextureSlot::Count) return;
    Texture& t = textures_[static_cast<std::size_t>(slot)];
    if (!t.texture) return;
    const SDL_Rect r{x, y, width, height};
    // SDL takes the pitch in bytes: a row of 256 ARGB pixels is 1024.
    SDL_UpdateTexture(t.texture, &r, argb, pitchPixels * 4);
}

bool SdlTarget::HasTexture(TextureSlot slot) const {
    return slot != TextureSlot::None && slot != TextureSlot::Count && textures_[static_cast<std::size_t>(slot)].texture;
}

void SdlTarget::Clear(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
}

void SdlTarget::SetClip(const ClipRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlTarget::Geometry(TextureSlot slot, RasterBlend blend, const RasterVertex* vertices, int vertexCount, const int* indices,
                         int indexCount) {
    // SDL checks much the same, but ours is the one rule both targets follow.
    if (!GeometryIsValid(vertices, vertexCount, indices, indexCount)) return;
    SDL_Texture* tex = slot == TextureSlot::None || slot == TextureSlot::Count ? nullptr : textures_[static_cast<std::size_t>(slot)].texture;
    // SDL blends textured geometry by the texture's own mode and untextured geometry by the
    // renderer's draw mode, so only the one that applies is set.
    if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
    else SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

void SdlTarget::FillRect(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    const SDL_FRect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlTarget::Copy(TextureSlot slot, int x, int y) {
    if (slot == TextureSlot::None || slot == TextureSlot::Count) return;
    const Texture& t = textures_[static_cast<std::size_t>(slot)];
    if (!t.texture) return;
    // An earlier Geometry call may have left this texture on Blend or Add; None makes the copy
    // overwrite what is there.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect dst{x, y, t.width, t.height};
    SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
}

bool SdlTarget::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    OutputSize(width, height);
    // Rows are packed with no padding, four bytes a pixel in R, G, B, A order: 800 x 600 needs
    // 1,920,000 bytes.
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

}  // namespace rb::sdl
