#pragma once
// WorldDrawer: draws what the main camera sees, from VisibilitySystem::DrawList() (already in
// drawing order: sorting layer, order in layer, farther z first), as batched triangles on the
// art sheet.
//
//   sprites    one quad (Simple), a 9-patch (Sliced) or a grid of repeats (Tiled), tinted by
//              the renderer's colour; an art kind with a layout of its own (world_art.h) is
//              drawn by that layout instead.
//   shapes     the outline smoothed into a rounded stone, filled with the outline grain the
//              game set (world_art.h) shaded from a lit centre to a darker rim, then the ring (a
//              band) in its own colour along the inside of the outline. A regular outline, or
//              any without a grain set, is smooth instead; a shape that names a picture shows
//              that picture instead, laid evenly over the outline.
//   particles  one rotated quad per live particle in its colour (soft glows unless the emitter
//              names a picture).
// Nothing here allocates per frame: the batch keeps its buffers, the id lookup is an array.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/draw_context.h"

namespace rb {
class SpriteRenderer;
class ShapeRenderer;
class ParticleSystem;
}  // namespace rb

namespace rb::sdl {

class WorldDrawer {
public:
    WorldDrawer() : lookup_(ArtKind::Panel) {}

    // Draws the main camera's view into the letterboxed reference area. Nothing without a
    // main camera.
    void Draw(DrawContext& ctx);

    // World units to output pixels for the main camera (for tests and the interface's world
    // canvases). False without a main camera.
    static bool WorldToOutput(const Letterbox& lb, Affine2& out);

    int drawnRenderers() const { return drawn_; }

private:
    void DrawSprite(DrawContext& ctx, const SpriteRenderer& r, const Affine2& toOutput);
    void DrawShape(DrawContext& ctx, const ShapeRenderer& r, const Affine2& toOutput);
    void DrawParticles(DrawContext& ctx, const ParticleSystem& r, const Affine2& toOutput);

    ArtLookup lookup_;
    int drawn_ = 0;
};

}  // namespace rb::sdl
