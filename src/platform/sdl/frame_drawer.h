#pragma once
// FrameDrawer: one frame of the game on an SDL renderer, in one pass: the bars and the space
// background, the world as the main camera sees it, then the interface on top. It owns the
// picture sheet, the glyph atlas and the batch, and works on any renderer: the window's, or a
// software renderer drawing into memory (tests, see offscreen.h).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/art_atlas.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/ui_drawer.h"
#include "platform/sdl/world_drawer.h"

namespace rb::sdl {

class FrameDrawer {
public:
    FrameDrawer() = default;
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Makes the textures on `renderer`. False with the reason when the art or the fonts are
    // missing.
    bool Init(SDL_Renderer* renderer, std::string& error);

    // Draws the current engine's scene letterboxed into the renderer's output. Does not present.
    void Draw(const Letterbox& letterbox);

    GlyphCache& glyphs() { return glyphs_; }
    const UiDrawer& ui() const { return *ui_; }
    const WorldDrawer& world() const { return world_; }
    int drawCalls() const { return batch_ ? batch_->drawCalls() : 0; }
    int triangles() const { return batch_ ? batch_->triangles() : 0; }

private:
    void DrawBackground(const Letterbox& lb);
    // The backdrop picture for the picture area's size and the camera's colour, remade when
    // either changes (a resize, another scene).
    SDL_Texture* Backdrop(int width, int height, uint32_t colorKey);

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    ArtAtlas atlas_;
    SDL_Texture* art_ = nullptr;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    uint32_t backdropColor_ = 0;
    GlyphCache glyphs_;
    std::unique_ptr<GeometryBatch> batch_;
    WorldDrawer world_;
    std::unique_ptr<UiDrawer> ui_;
};

}  // namespace rb::sdl
