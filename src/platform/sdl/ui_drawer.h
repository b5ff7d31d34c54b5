#pragma once
// UiDrawer: draws the interface over the world, canvas by canvas (world canvases first, screen
// canvases over them; Canvas::GetActiveCanvases gives the order), from each canvas's draw list.
//
//   Image  its fill shape (whole, straight or radial fill) from the art sheet, or a 9-patch
//          for sliced images; a plain rectangle when it names no picture.
//   Text   glyph quads from the glyph atlas, laid out once per change of the label and kept by
//          the label's handle; layouts of labels that stopped being drawn are dropped after a
//          while. Runs without a colour of their own take the label's colour.
// Clipping (scroll views) goes to the renderer's clip rectangle.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/sdl/draw_context.h"
#include "platform/sdl/text_layout.h"

namespace rb {
class Canvas;
class Image;
class Text;
struct UiDrawItem;
}  // namespace rb

namespace rb::sdl {

class UiDrawer {
public:
    explicit UiDrawer(GlyphCache& glyphs);
    ~UiDrawer();

    void Draw(DrawContext& ctx);

    // Labels laid out since the start (re-layouts included), for tests of the text cache.
    uint64_t layoutsBuilt() const { return layoutsBuilt_; }
    std::size_t cachedLabels() const { return labels_.size(); }

private:
    struct Label {
        TextLayout layout;
        uint32_t version = 0;
        float width = -1, height = -1, scale = 0;
        uint32_t generation = 0;
        uint64_t lastFrame = 0;
    };
    void DrawImage(DrawContext& ctx, const UiDrawItem& item, const Image& image);
    void DrawText(DrawContext& ctx, const UiDrawItem& item, const Text& text);
    void Prune();

    GlyphCache& glyphs_;
    ArtLookup lookup_;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem>* items_;  // held by pointer: UiDrawItem is only declared here
    std::unordered_map<uint64_t, Label> labels_;
    uint64_t frame_ = 0;
    uint64_t layoutsBuilt_ = 0;
};

}  // namespace rb::sdl
