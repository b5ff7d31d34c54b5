#pragma once
// What the game tells the world drawer about its own art, and the pieces it draws with.
//
//   layouts  A sprite is drawn as one quad, a 9-patch or a grid of repeats (SpriteDrawMode). An
//            art kind may have a layout of its own instead, a function the drawer calls with
//            the sprite's rectangle, picture and colour (SetSpriteLayout), e.g. a picture drawn
//            twice in two widths.
//   grain    A shape without a picture is smooth (Disc) if its outline is regular; an irregular
//            one is filled with the grain kind when one is set (SetOutlineGrain), mapped over the
//            outline, and smooth like the others when none is.
//
// Both are kept for the whole process, like the table of kinds. The calls are array look-ups:
// nothing here allocates.
#include "platform/core/math.h"
#include "platform/draw/draw_context.h"

namespace rb::sdl {

// One sprite as the drawer hands it to a layout: `m` takes the sprite's local units to output
// pixels, lo..hi is its rectangle in local units and t0..t1 the picture's corners over it (0..1,
// swapped where the sprite is flipped).
struct SpriteQuad {
    DrawContext& ctx;
    const Affine2& m;
    const AtlasRegion& region;
    Vec2 lo, hi, t0, t1;
    Color color;
};
using SpriteLayout = void (*)(const SpriteQuad& sprite);

namespace WorldArt {
// Gives a kind its own layout; nullptr gives it back the plain one.
void SetSpriteLayout(ArtKind kind, SpriteLayout layout);
SpriteLayout SpriteLayoutOf(ArtKind kind);
void SetOutlineGrain(ArtKind kind);
void ClearOutlineGrain();
// The grain kind, false for none.
bool OutlineGrain(ArtKind& kind);
}  // namespace WorldArt

// Length of a matrix axis (a, b) or (c, d): output pixels per local unit along it.
inline float AxisLength(float x, float y) { return std::sqrt(x * x + y * y); }

// Texture coordinates for a point at (tx, ty) of a region (0..1, y up in picture space).
inline Vec2 RegionUv(const AtlasRegion& r, float tx, float ty) {
    return {r.u0 + (r.u1 - r.u0) * tx, r.v1 + (r.v0 - r.v1) * ty};
}

// The local rectangle lo..hi through m with the picture's t0..t1 over it; swapUv lays the
// picture's x along the rectangle's y.
void LocalQuad(DrawContext& ctx, const Affine2& m, const AtlasRegion& reg, Vec2 lo, Vec2 hi, Vec2 t0, Vec2 t1,
               Color color, bool swapUv = false);

// The same for a long rectangle (running along x when alongX, with the picture swapped to
// match), cut into pieces along its length. A software rasteriser walks every pixel of a
// triangle's bounding box, and a long rectangle at an angle has a box many times its own area;
// short pieces keep the boxes tight. For a picture that is the same all along its length, so the
// pieces join without seams.
void LongQuad(DrawContext& ctx, const Affine2& m, const AtlasRegion& reg, Vec2 lo, Vec2 hi, Vec2 t0, Vec2 t1, Color color,
              bool alongX);

}  // namespace rb::sdl
