#pragma once
// DrawTarget: where a frame's batches go. Two kinds:
//   SdlTarget  an SDL renderer (SDL_RenderGeometry and friends): what a machine with a GPU uses,
//              and SDL's own software renderer where it has to stand in;
//   CpuTarget  our span rasteriser (cpu_raster.h) drawing straight into 32-bit pixels: what a
//              machine without a GPU uses, many times faster than SDL's software renderer.
// Drawers speak only to this interface, so both draw the same frame from the same batches.
//
// Textures live in three fixed slots; pixels come as 32-bit 0xAARRGGBB with straight alpha.
// Coordinates are output pixels, top-left origin.
#include <cstdint>
#include <vector>

#include "platform/raster/cpu_raster.h"

namespace rb::sdl {

enum class TextureSlot : uint8_t { None, Art, Glyphs, Backdrop, Count };

enum class TargetKind : uint8_t {
    Gpu,          // an accelerated SDL renderer
    SdlSoftware,  // SDL's software renderer: slow per pixel and per triangle, with quirks
    Cpu,          // our own rasteriser
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The contract of DrawTarget::Geometry: counts are not negative; with indices, indexCount is a
// multiple of 3 and every index lies in [0, vertexCount); without (nullptr), vertexCount is a
// multiple of 3; vertices is not nullptr when anything is drawn. Nothing to draw (no vertices
// without indices, or no indices) is valid and draws nothing; one or two vertices without
// indices are not a whole triangle and are refused.
bool GeometryIsValid(const RasterVertex* vertices, int vertexCount, const int* indices, int indexCount);

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual TargetKind kind() const = 0;
    virtual void OutputSize(int& width, int& height) const = 0;

    // (Re)makes a slot's texture; its pixels are undefined until updated.
    virtual bool CreateTexture(TextureSlot slot, int width, int height) = 0;
    virtual void UpdateTexture(TextureSlot slot, int x, int y, int width, int height, const uint32_t* argb,
                               int pitchPixels) = 0;
    virtual bool HasTexture(TextureSlot slot) const = 0;

    virtual void Clear(uint8_t r, uint8_t g, uint8_t b) = 0;
    // nullptr: no clipping.
    virtual void SetClip(const ClipRect* clip) = 0;
    // Triangles from `vertexCount` vertices: every three entries of `indices` make one, or, with
    // indices nullptr, every three vertices in order. A call must pass GeometryIsValid() below;
    // both targets check it the same way and draw nothing at all for a call that does not.
    virtual void Geometry(TextureSlot slot, RasterBlend blend, const RasterVertex* vertices, int vertexCount,
                          const int* indices, int indexCount) = 0;
    virtual void FillRect(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) = 0;
    // The slot's texture copied opaque, unscaled, with its top-left at (x, y).
    virtual void Copy(TextureSlot slot, int x, int y) = 0;
    // Runs anything queued (SDL batches its commands).
    virtual void Finish() = 0;
    // The output as RGBA bytes, top row first.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace rb::sdl
