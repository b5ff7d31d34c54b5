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
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/draw/draw_context.h"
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
    // Owns its label cache and points at the glyphs: one drawer per window, never copied.
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    void Draw(DrawContext& ctx);

    // The texts of the labels drawn with some ink in the last frame, in drawing order, one each
    // (for tests that read what a screen says).
    void DrawnTexts(std::vector<std::string>& out) const;

    // Labels laid out since the start (re-layouts included), for tests of the text cache.
    uint64_t layoutsBuilt() const { return layoutsBuilt_; }
    std::size_t cachedLabels() const { return labels_.size() - freeLabels_.size(); }

private:
    struct Label {
        Handle owner;  // the Text; empty while the entry is free
        bool kept = false;  // made before play for a label of the scene: kept while its Text lives
        TextLayout layout;
        uint32_t version = 0;
        float width = -1, height = -1;
        float scale = 0;      // laid out at
        float lastScale = 0;  // drawn at, the last frame
        uint32_t generation = 0;
        uint64_t lastFrame = 0;
        uint64_t inkFrame = 0;  // the last frame it drew glyphs that can be seen
        uint64_t inkOrder = 0;  // its place among the labels drawn in that frame
        void Reset(Handle text) {  // for another Text; the layout's buffers stay
            owner = text;
            kept = false;
            version = 0;
            width = height = -1;
            scale = lastScale = 0;
        }
    };
    Label& LabelOf(Handle text);
    // Before the first frame, and again when the output scale changes: every label of the scene,
    // drawn yet or not (a window that opens later), gets its entry with room for its glyphs, and
    // the faces it will be drawn with are opened (their glyphs rendered), so opening a window in
    // play allocates nothing.
    void Prepare(float outputScale);
    void DrawImage(DrawContext& ctx, const UiDrawItem& item, const Image& image);
    void DrawText(DrawContext& ctx, const UiDrawItem& item, const Text& text);
    void Prune();

    GlyphCache& glyphs_;
    ArtLookup lookup_;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem>* items_;  // held by pointer: UiDrawItem is only declared here
    // Layouts are kept in entries that are reused, never freed, so a label that comes back
    // (a pooled "+$" amount) finds room for its glyphs without allocating. Entries are found by
    // the Text's object slot.
    std::vector<Label> labels_;
    std::vector<uint32_t> freeLabels_;
    std::vector<int32_t> labelOfSlot_;  // by Handle::index; -1: none
    float canvasScale_ = 0;  // of the canvas being drawn; 0 when unknown (a world canvas)
    float preparedScale_ = 0;  // the output scale Prepare ran for
    uint64_t frame_ = 0;
    uint64_t inkCount_ = 0;
    uint64_t layoutsBuilt_ = 0;
};

}  // namespace rb::sdl
