/*
 * Draws into 32-bit pixels owned by the caller and keeps its own copies of textures, one per slot.
 * Attach must supply the pixels first; until then drawing does nothing and ReadPixels fails. A
 * slot has to be created before it can be updated or sampled. The clip kept in target_ goes to the
 * raster functions with each draw, while Clear and ReadPixels work on the whole target.
 */
#include "platform/raster/cpu_draw_target.h"

#include <algorithm>

namespace rb::sdl {

void CpuTarget::Attach(uint32_t* pixels, int width, int height, int pitch) {
    target_.pixels = pixels;
    // Without pixels the size is forced to zero, so Clear has no rows to touch. Resetting the clip
    // below means a caller's clip does not survive a new attach.
    target_.width = pixels ? width : 0;
    target_.height = pixels ? height : 0;
    target_.pitch = pitch;
    target_.ClipAll();
}

void CpuTarget::OutputSize(int& width, int& height) const {
    width = target_.width;
    height = target_.height;
}

bool CpuTarget::CreateTexture(TextureSlot slot, int width, int height) {
    if (slot == TextureSlot::None || slot == TextureSlot::Count || width <= 0 || height <= 0) return false;
    Texture& t = textures_[static_cast<std::size_t>(slot)];
    t.width = width;
    t.height = height;
    // Starts as transparent black and throws away whatever the slot held before.
    t.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    return true;
}

void CpuTarget::UpdateTexture(TextureSlot slot, int x, int y, int width, int height, const uint32_t* argb, int pitchPixels) {
    if (slot == TextureSlot::None || slot == TextureSlot::Count) return;
    Texture& t = textures_[static_cast<std::size_t>(slot)];
    // The rectangle is cut to the texture and the source moves with it: x = -2 with width 5 writes
    // columns 0 to 2, reading from source column 2. A slot never created has height 0, so no row
    // is copied.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(t.width, x + width), y1 = std::min(t.height, y + height);
    for (int row = y0; row < y1; ++row)
        std::copy_n(argb + static_cast<std::ptrdiff_t>(row - y) * pitchPixels + (x0 - x), std::max(0, x1 - x0),
                    t.pixels.begin() + static_cast<std::ptrdiff_t>(row) * t.width + x0);
}

bool CpuTarget::HasTexture(TextureSlot slot) const { return Find(slot) != nullptr; }

const CpuTarget::Texture* CpuTarget::Find(TextureSlot slot) const {
    if (slot == TextureSlot::None || slot == TextureSlot::Count) return nullptr;
    const Texture& t = textures_[static_cast<std::size_t>(slot)];
    return t.width > 0 ? &t : nullptr;
}

void CpuTarget::Clear(uint8_t r, uint8_t g, uint8_t b) {
    const uint32_t c = PackArgb(r, g, b, 255);
    for (int y = 0; y < target_.height; ++y) {
        uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
        std::fill(row, row + target_.width, c);
    }
}

void CpuTarget::SetClip(const ClipRect* clip) {
    target_.ClipAll();
    if (!clip) return;
    target_.clipX0 = std::clamp(clip->x, 0, target_.width);
    target_.clipY0 = std::clamp(clip->y, 0, target_.height);
    // The far edge uses the unclamped x: on a target 100 wide, x = -10 with w = 30 leaves columns
    // 0 to 19. Its lower bound is the near edge, so a negative width gives an empty clip, not an
    // inverted one.
    target_.clipX1 = std::clamp(clip->x + clip->w, target_.clipX0, target_.width);
    target_.clipY1 = std::clamp(clip->y + clip->h, target_.clipY0, target_.height);
}

void CpuTarget::Geometry(TextureSlot slot, RasterBlend blend, const RasterVertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    if (!target_.pixels || !GeometryIsValid(vertices, vertexCount, indices, indexCount)) return;
    const Texture* t = Find(slot);
    const RasterImage image{t ? t->width : 0, t ? t->height : 0, t ? t->pixels.data() : nullptr};
    RasterTriangles(target_, t ? &image : nullptr, blend, vertices, vertexCount, indices, indexCount);
}

void CpuTarget::FillRect(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (target_.pixels) RasterFillRect(target_, x0, y0, x1, y1, r, g, b, a);
}

void CpuTarget::Copy(TextureSlot slot, int x, int y) {
    const Texture* t = Find(slot);
    if (!t || !target_.pixels) return;
    RasterCopy(target_, RasterImage{t->width, t->height, t->pixels.data()}, x, y);
}

bool CpuTarget::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!target_.pixels) return false;
    width = target_.width;
    height = target_.height;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = target_.pixels[static_cast<std::ptrdiff_t>(y) * target_.pitch + x];
            uint8_t* o = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
            o[0] = static_cast<uint8_t>(p >> 16);
            o[1] = static_cast<uint8_t>(p >> 8);
            o[2] = static_cast<uint8_t>(p);
            // Alpha is written as opaque because RasterCopy can leave any texture alpha in the
            // target: 0x00FF8040 reads back as 255, 128, 64, 255.
            o[3] = 255;
        }
    return true;
}

}  // namespace rb::sdl
