#pragma once
// GlyphCache: the DejaVu fonts through SDL2_ttf, and every glyph drawn so far kept in one atlas
// texture, so labels draw as batched quads and no text is rasterised twice.
//
// Glyphs are rasterised only at the sizes of a fixed ladder (glyph_ladder.h); a label of any
// other size uses the next size up and draws its quads that much smaller. An animated label then
// meets the same few sizes every time instead of a new size per frame. A glyph is rendered
// (TTF_RenderGlyph32_Blended, white on transparent) the first time it is asked for at a style
// and ladder size, cropped to its ink and copied into the atlas; later requests are a lookup in
// a fixed table. Opening a face of up to kWarmPixels also renders the printable ASCII
// characters at once, so the amounts a game keeps changing never rasterise mid-play. When the
// atlas or the table is full both are emptied and generation() moves on, so layouts that point
// into them know to lay themselves out again. Only a face's first use allocates.
//
// Styles: 0 regular, 1 bold, 2 italic (oblique), 3 bold italic.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_library.h"
#include "platform/raster/draw_target.h"
#include "platform/sdl/glyph_ladder.h"
#include "platform/art/shelf_packer.h"

namespace rb::sdl {

struct Glyph {
    int advance = 0;              // pixels the pen moves
    bool hasInk = false;          // false for spaces (nothing to draw)
    int left = 0, top = 0;        // ink offset from (pen x, line top), pixels
    int width = 0, height = 0;    // ink size, pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // ink in the atlas
};

struct FontFace {
    TTF_Font* font = nullptr;
    int style = 0, pixels = 0;
    int ascent = 0, descent = 0, lineSkip = 0;  // descent is negative, as SDL_ttf gives it
};

class GlyphCache {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kWarmPixels = 64;

    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The folder the game's fonts are read from on this system.
    static const char* SystemFontDir();

    // Loads the four DejaVu Sans faces from fontDir and makes the atlas in the target's glyph
    // slot. False (with the reason in error()) when a font or the texture cannot be had.
    bool Init(DrawTarget& target, const std::string& fontDir);
    const std::string& error() const { return error_; }

    // The face a style is drawn with at `pixels` (output pixels per em): the ladder size for
    // it (glyph_ladder.h), opened on first use. Its glyphs are then drawn at
    // pixels / face->pixels of their size.
    const FontFace* Face(int style, float pixels);
    // The glyph of a code point; nullptr only when the face cannot be opened.
    const Glyph* Get(const FontFace& face, uint32_t codepoint);
    int Kerning(const FontFace& face, uint32_t previous, uint32_t codepoint) const;
    // Whether the font has a real glyph for the code point (not the missing-glyph box).
    bool Provided(const FontFace& face, uint32_t codepoint) const;

    uint32_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphCount_; }
    int facesOpened() const { return facesOpened_; }

private:
    struct Slot {
        uint64_t key = 0;  // 0: empty (a real key always has a pixel size)
        Glyph glyph;
    };
    static constexpr std::size_t kTableSize = 8192;  // a power of two
    static constexpr std::size_t kMaxGlyphs = kTableSize * 3 / 4;

    Glyph Render(const FontFace& face, uint32_t codepoint);
    bool Upload(SDL_Surface* surface, Glyph& g);
    Slot& SlotOf(uint64_t key);
    void ClearAtlas();

    DrawTarget* target_ = nullptr;
    std::vector<uint8_t> fontData_[4];
    // Faces by style and ladder step: layouts hold pointers to them, and they never move.
    std::array<FontFace, 4 * kGlyphLadder.size()> faces_{};
    std::array<bool, 4 * kGlyphLadder.size()> tried_{};
    int facesOpened_ = 0;
    std::unique_ptr<Slot[]> table_;
    std::size_t glyphCount_ = 0;
    ShelfPacker packer_{kAtlasSize, kAtlasSize, 1};
    uint32_t generation_ = 1;
    std::string error_;
};

// Reads one UTF-8 code point at `i` and advances it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, std::size_t& i);

}  // namespace rb::sdl
