#pragma once
// FrameDrawer: one frame of the game on a draw target, in one pass: the bars and the space
// backdrop, the world as the main camera sees it, then the interface on top. It owns the
// picture sheet, the glyph atlas and the batch, and works on any target: an SDL renderer, or our
// own rasteriser over a window's surface or a picture in memory (tests, see offscreen.h).
#include <memory>
#include <string>

#include "platform/art/art_atlas.h"
#include "platform/raster/draw_target.h"
#include "platform/raster/geometry_batch.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/raster/letterbox.h"
#include "platform/sdl/ui_drawer.h"
#include "platform/draw/world_drawer.h"

namespace rb::sdl {

class FrameDrawer {
public:
    FrameDrawer() = default;
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Makes the textures on `target` (which must outlive the drawer). False with the reason
    // when the art or the fonts are missing.
    bool Init(DrawTarget& target, std::string& error);

    // Draws the current engine's scene letterboxed into the target's output. Does not present.
    void Draw(const Letterbox& letterbox);

    GlyphCache& glyphs() { return glyphs_; }
    const UiDrawer& ui() const { return *ui_; }
    const WorldDrawer& world() const { return world_; }
    int drawCalls() const { return batch_ ? batch_->drawCalls() : 0; }
    int triangles() const { return batch_ ? batch_->triangles() : 0; }

private:
    // Paints the art sheet from the table of kinds and uploads it. False if it did not fit.
    bool PaintArt();
    void DrawBackground(const Letterbox& lb);
    // Remakes the backdrop for the picture area's size and the camera's colour when either
    // changed (a resize, another scene).
    void EnsureBackdrop(int width, int height, uint32_t colorKey);

    DrawTarget* target_ = nullptr;
    ArtAtlas atlas_;
    GlyphCache glyphs_;
    std::unique_ptr<GeometryBatch> batch_;
    WorldDrawer world_;
    std::unique_ptr<UiDrawer> ui_;
    int backdropW_ = 0, backdropH_ = 0;
    uint32_t backdropColor_ = 0xFFFFFFFF;
};

}  // namespace rb::sdl
