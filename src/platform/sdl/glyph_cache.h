#pragma once
// GlyphCache: the DejaVu fonts through SDL2_ttf, and every glyph drawn so far kept in one atlas
// texture, so labels draw as batched quads and no text is rasterised twice.
//
// A glyph is rendered (TTF_RenderGlyph32_Blended, white on transparent) the first time it is
// asked for at a given style and pixel size, cropped to its ink and copied into the atlas; later
// requests are a hash lookup. When the atlas is full it is emptied and generation() moves on, so
// layouts that point into it know to lay themselves out again. Only new glyphs allocate.
//
// Styles: 0 regular, 1 bold, 2 italic (oblique), 3 bold italic.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_target.h"
#include "platform/sdl/shelf_packer.h"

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
    static constexpr int kMinPixels = 4, kMaxPixels = 400;

    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Loads the four DejaVu Sans faces from fontDir and makes the atlas in the target's glyph
    // slot. False (with the reason in error()) when a font or the texture cannot be had.
    bool Init(DrawTarget& target, const std::string& fontDir);
    const std::string& error() const { return error_; }

    // The face of a style at a pixel size, opened on first use. Sizes are clamped to
    // kMinPixels..kMaxPixels and, above 16 pixels, rounded to steps about 6% apart: a label
    // that grows or shrinks in an animation then meets sizes it has already rasterised, instead
    // of filling the atlas with every size on the way.
    const FontFace* Face(int style, int pixels);
    static int QuantizePixels(int pixels);
    // The glyph of a code point; nullptr only when the face cannot be opened.
    const Glyph* Get(const FontFace& face, uint32_t codepoint);
    int Kerning(const FontFace& face, uint32_t previous, uint32_t codepoint) const;
    // Whether the font has a real glyph for the code point (not the missing-glyph box).
    bool Provided(const FontFace& face, uint32_t codepoint) const;

    uint32_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    bool Upload(SDL_Surface* surface, Glyph& g);
    void ClearAtlas();

    DrawTarget* target_ = nullptr;
    std::vector<uint8_t> fontData_[4];
    std::deque<FontFace> faces_;  // a deque: layouts hold face pointers while more are opened
    std::unordered_map<uint64_t, Glyph> glyphs_;
    ShelfPacker packer_{kAtlasSize, kAtlasSize, 1};
    uint32_t generation_ = 1;
    std::string error_;
};

// Reads one UTF-8 code point at `i` and advances it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, std::size_t& i);

}  // namespace rb::sdl
