#pragma once
// GeometryBatch: collects triangles that share a texture, a blend mode and a clip rectangle and
// hands them to SDL_RenderGeometry in one call. Switching any of the three flushes what was
// collected. The vertex and index buffers keep their capacity between frames, so a frame of
// drawing allocates nothing once the busiest frame so far has been seen.
//
// Coordinates are output pixels (top-left origin); colours are 0..1 and get clamped.
#include <SDL.h>

#include <vector>

#include "platform/core/math.h"

namespace rb::sdl {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer);

    // Once per frame: the output's size, and whether SDL's software renderer draws (see Quad).
    void BeginFrame(int outputWidth, int outputHeight, bool software);

    // Makes (texture, blend) current, flushing if it differs. texture may be null (plain colour).
    void Use(SDL_Texture* texture, SDL_BlendMode blend);
    // Clips what follows to `rect` (output pixels); nullptr: no clip.
    void SetClip(const SDL_Rect* rect);

    // Appends a vertex and returns its index in the current batch.
    int Vertex(Vec2 pos, Color color, Vec2 uv) {
        verts_.push_back(SDL_Vertex{{pos.x, pos.y}, ToSdl(color), {uv.x, uv.y}});
        return static_cast<int>(verts_.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // A quad from four corners in order (any winding), with their texture coordinates.
    // On the software renderer SDL turns straight single-colour quads into scaled blits. Two
    // kinds go wrong that way: a clipped one allocates a temporary surface every time, and one
    // whose picture is turned a quarter comes out unturned. Those get one corner nudged by a
    // 256th of a pixel, which sends them down the triangle path: the same pixels, drawn right,
    // no allocation. A quad with no area (an
    // empty fill) is dropped: SDL refuses an empty rectangle through an error path that
    // allocates.
    void Quad(const Vec2 p[4], const Vec2 uv[4], Color color);
    void Quad(const Vec2 p[4], const Vec2 uv[4], const Color c[4]);

    // A plain rectangle in one colour, blended (output pixels). Drawn through the renderer's own
    // rectangle fill, which every SDL renderer does quickly: the software one is a good ten
    // times faster at it than at the same rectangle as textured triangles.
    void FillRect(Vec2 min, Vec2 max, Color color);

    void Flush();
    // Draw calls issued since the last ResetStats (for the performance figures).
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    void ResetStats() { drawCalls_ = triangles_ = 0; }

    static SDL_Color ToSdl(Color c) {
        auto b = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f)); };
        return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
    }

private:
    void NudgeForSoftware(Vec2 p[4], const Vec2 uv[4]) const;
    static bool Degenerate(const Vec2 p[4]);

    SDL_Renderer* renderer_;
    bool software_ = false;
    float outputW_ = 0, outputH_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> verts_;
    std::vector<int> indices_;
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace rb::sdl
