#pragma once
// CpuRaster: our own triangle rasteriser, for machines without a GPU.
//
// SDL's software renderer spends 20 to 50 ns on each tinted, textured pixel (measured on the
// game's frames: a busy field costs it 15 ms and more). This one draws the same batches, the
// same vertex layout, in a few ns a pixel: it walks only the spans inside each triangle (never a
// triangle's whole bounding box), samples the nearest texel, and skips the colour interpolation
// when a triangle has one colour. Pure memory work, no SDL: the window hands it its surface.
//
// Conventions: pixel centres at +0.5; a pixel belongs to a triangle when its centre is inside,
// edges shared by two triangles give each pixel to exactly one of them. Images are 32-bit
// 0xAARRGGBB with straight alpha; the target is 0x??RRGGBB and stays opaque.
#include <cstdint>

namespace rb::sdl {

// Laid out like SDL_Vertex, so one batch feeds either drawing path.
struct RasterVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;  // 0..1 over the image
};

struct RasterImage {
    int width = 0, height = 0;
    const uint32_t* pixels = nullptr;  // width * height, rows top first
};

enum class RasterBlend : uint8_t { None, Blend, Add };

struct RasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
    // The clip rectangle, in pixels: x0 <= x < x1, y0 <= y < y1.
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
    void ClipAll() { clipX0 = 0, clipY0 = 0, clipX1 = width, clipY1 = height; }
};

// Draws `indexCount / 3` triangles, or with indices nullptr `vertexCount / 3` from the vertices
// in order. image null: the vertex colours alone. Indices are not checked here: the caller
// passes only what GeometryIsValid (draw_target.h) accepts.
void RasterTriangles(const RasterTarget& target, const RasterImage* image, RasterBlend blend, const RasterVertex* vertices,
                     int vertexCount, const int* indices, int indexCount);

// A rectangle of one colour over the pixels whose centres it covers, blended.
void RasterFillRect(const RasterTarget& target, float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a);

// An opaque image copied at (x, y), clipped.
void RasterCopy(const RasterTarget& target, const RasterImage& image, int x, int y);

// 0xAARRGGBB from bytes.
constexpr uint32_t PackArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}

}  // namespace rb::sdl
