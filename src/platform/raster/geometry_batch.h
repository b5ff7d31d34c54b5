#pragma once
// GeometryBatch: collects triangles that share a texture, a blend mode and a clip rectangle and
// hands them to the draw target in one call. Switching any of the three flushes what was
// collected. The vertex and index buffers keep their capacity between frames, so a frame of
// drawing allocates nothing once the busiest frame so far has been seen.
//
// Coordinates are output pixels (top-left origin); colours are 0..1 and get clamped.
#include <vector>

#include "platform/core/math.h"
#include "platform/raster/draw_target.h"

namespace rb::sdl {

class GeometryBatch {
public:
    explicit GeometryBatch(DrawTarget& target);

    // Once per frame: the output's size (for the software renderer's workarounds, see Quad).
    void BeginFrame(int outputWidth, int outputHeight);

    // Makes (texture, blend) current, flushing if it differs. TextureSlot::None: plain colour.
    void Use(TextureSlot texture, RasterBlend blend);
    // Clips what follows (output pixels); nullptr: no clip.
    void SetClip(const ClipRect* rect);

    // Appends a vertex and returns its index in the current batch.
    int Vertex(Vec2 pos, Color color, Vec2 uv) {
        verts_.push_back(RasterVertex{pos.x, pos.y, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a), uv.x, uv.y});
        return static_cast<int>(verts_.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // A quad from four corners in order (any winding), with their texture coordinates. A quad
    // with no area (an empty fill) is dropped.
    //
    // On SDL's software renderer, SDL turns straight single-colour quads into scaled blits. Two
    // kinds go wrong that way: a clipped one allocates a temporary surface every time, and one
    // whose picture is turned a quarter comes out unturned. Those get the corner both triangles
    // share nudged by a 256th of a pixel, which sends them down the triangle path: the same
    // pixels, drawn right, no allocation.
    void Quad(const Vec2 p[4], const Vec2 uv[4], Color color);

    // A plain rectangle in one colour, blended (output pixels). Through the target's rectangle
    // fill, which every target does quickly (SDL's software renderer a good ten times faster
    // than the same rectangle as textured triangles).
    void FillRect(Vec2 min, Vec2 max, Color color);

    void Flush();
    // Draw calls issued since the last ResetStats (for the performance figures).
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void ResetStats() { drawCalls_ = triangles_ = 0; }

    static uint8_t Byte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f)); }

private:
    void NudgeForSoftware(Vec2 p[4], const Vec2 uv[4]) const;
    static bool Degenerate(const Vec2 p[4]);

    DrawTarget& target_;
    bool sdlSoftware_ = false;
    float outputW_ = 0, outputH_ = 0;
    TextureSlot texture_ = TextureSlot::None;
    RasterBlend blend_ = RasterBlend::Blend;
    bool clipped_ = false;
    ClipRect clip_{};
    std::vector<RasterVertex> verts_;
    std::vector<int> indices_;
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace rb::sdl
