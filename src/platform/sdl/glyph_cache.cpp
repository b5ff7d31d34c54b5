/*
 * Turns code points into pieces of one atlas texture: a caller asks for a face, then for glyphs
 * with that face, and gets metrics plus texture coordinates. Init has to succeed first, since it
 * reads the font bytes the faces are opened from and makes the table the lookups need. A missed
 * lookup rasterises the glyph, trims it, packs it and copies it to the texture before its table
 * slot is filled. Table and packer describe the same glyphs, so they are emptied together, and the
 * generation number then tells holders of earlier results that these are stale.
 */
#include "platform/sdl/glyph_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace rb::sdl {
namespace {

constexpr const char* kFaceFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                       "DejaVuSans-BoldOblique.ttf"};

// Style sits in the top two bits, the pixel size in bits 32 to 47 and the code point in the low
// 32, so different glyphs cannot share a key: style 1 at 16 px with U+0041 gives
// 0x4000001000000041.
uint64_t Key(int style, int pixels, uint32_t cp) {
    return (static_cast<uint64_t>(style & 3) << 62) | (static_cast<uint64_t>(pixels & 0xFFFF) << 32) | cp;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// Needs i < s.size(), and moves i on by at least one byte, so a loop over the string ends even on
// malformed text. The lead byte gives the number of continuation bytes, and each adds six bits: E2
// 82 AC starts with 2, becomes 0x82, then 0x20AC.
uint32_t NextCodepoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1Fu; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0Fu; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07u; }
    else { ++i; return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) {
            // Stops on the offending byte instead of skipping it, as it may start a character of
            // its own: E2 41 reads as U+FFFD and then as 'A'.
            i = at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(at) & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp <= 0x10FFFF ? cp : 0xFFFD;
}

#ifndef ROCKBEAM_FONT_DIR
#define ROCKBEAM_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

const char* GlyphCache::SystemFontDir() { return ROCKBEAM_FONT_DIR; }

// The members go after this body has run, so fontData_ is still there while the fonts that read
// from it are closed.
GlyphCache::~GlyphCache() {
    for (FontFace& f : faces_)
        if (f.font) TTF_CloseFont(f.font);
}

bool GlyphCache::Init(DrawTarget& target, const std::string& fontDir) {
    target_ = &target;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return false;
    }
    for (int s = 0; s < 4; ++s) {
        const std::string path = fontDir + "/" + kFaceFiles[s];
        if (!ReadFile(path, fontData_[s])) {
            error_ = "cannot read the font " + path;
            return false;
        }
    }
    if (!target.CreateTexture(TextureSlot::Glyphs, kAtlasSize, kAtlasSize)) {
        error_ = std::string("cannot make the glyph atlas: ") + SDL_GetError();
        return false;
    }
    // A new texture's pixels are undefined: clear it once, so filtering at a glyph's border
    // reads transparency.
    const std::vector<uint32_t> clear(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0u);
    target.UpdateTexture(TextureSlot::Glyphs, 0, 0, kAtlasSize, kAtlasSize, clear.data(), kAtlasSize);
    // Made last: until the table exists, Get answers nullptr.
    table_ = std::make_unique<Slot[]>(kTableSize);
    return true;
}

// Faces lie in one array by style, then ladder step: style 1 at 30 px takes step 8 (32 px), so
// index 1 * 24 + 8 = 32. Warming a new face goes through Get, which can empty the atlas, so even
// this call may move the generation on.
const FontFace* GlyphCache::Face(int style, float pixels) {
    style &= 3;
    const std::size_t step = GlyphLadderStep(pixels);
    const std::size_t i = static_cast<std::size_t>(style) * kGlyphLadder.size() + step;
    FontFace& face = faces_[i];
    if (tried_[i]) return face.font ? &face : nullptr;
    // Set before opening, so a face that fails is not tried again on every request.
    tried_[i] = true;
    face.style = style;
    face.pixels = kGlyphLadder[step];
    const std::vector<uint8_t>& data = fontData_[style];
    if (!data.empty()) {
        // The stream reads straight from fontData_ without copying, and SDL_ttf goes on reading it
        // while the font is open, so those vectors must not change after Init. The 1 passed on
        // hands the stream to SDL_ttf to close.
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        face.font = rw ? TTF_OpenFontRW(rw, 1, face.pixels) : nullptr;
    }
    if (!face.font) return nullptr;
    ++facesOpened_;
    TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    face.ascent = TTF_FontAscent(face.font);
    face.descent = TTF_FontDescent(face.font);
    face.lineSkip = TTF_FontLineSkip(face.font);
    // The characters amounts and short labels are made of, all at once while the face is new.
    if (face.pixels <= kWarmPixels)
        for (uint32_t cp = 0x21; cp < 0x7F; ++cp) Get(face, cp);
    return &face;
}

int GlyphCache::Kerning(const FontFace& face, uint32_t previous, uint32_t codepoint) const {
    if (!face.font || previous == 0) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face.font, previous, codepoint);
}

bool GlyphCache::Provided(const FontFace& face, uint32_t codepoint) const {
    return face.font && TTF_GlyphIsProvided32(face.font, codepoint) != 0;
}

// Gives the slot that holds the key or else the empty one where it belongs; the caller compares
// keys to tell which. The search ends because empty slots always remain.
GlyphCache::Slot& GlyphCache::SlotOf(uint64_t key) {
    // Linear probing on a mixed key; the table is never more than three quarters full.
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    std::size_t i = static_cast<std::size_t>(h >> 40) & (kTableSize - 1);
    while (table_[i].key != 0 && table_[i].key != key) i = (i + 1) & (kTableSize - 1);
    return table_[i];
}

const Glyph* GlyphCache::Get(const FontFace& face, uint32_t codepoint) {
    if (!face.font || !table_) return nullptr;
    const uint64_t key = Key(face.style, face.pixels, codepoint);
    if (Slot& slot = SlotOf(key); slot.key == key) return &slot.glyph;
    // Emptied before rendering, not after, so that the new glyph's pixels are packed into the
    // fresh atlas and match the slot filled below.
    if (glyphCount_ >= kMaxGlyphs) ClearAtlas();
    const Glyph g = Render(face, codepoint);
    Slot& slot = SlotOf(key);  // the render may have emptied the table
    slot.key = key;
    slot.glyph = g;
    ++glyphCount_;
    return &slot.glyph;
}

Glyph GlyphCache::Render(const FontFace& face, uint32_t codepoint) {
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // Control characters and spaces skip rasterising and keep only their advance; they are still
    // cached like other glyphs.
    if (codepoint > 0x20 && codepoint != 0xA0 && !(codepoint >= 0x2000 && codepoint <= 0x200B)) {
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, codepoint, SDL_Color{255, 255, 255, 255})) {
            // SDL_ttf puts a lone glyph's surface left edge at min(0, left bearing) from the pen.
            if (!Upload(s, g)) {
                // The atlas is full: start it over; layouts notice the new generation.
                ClearAtlas();
                // If even an empty atlas cannot take it, the glyph stays without ink and is cached
                // with its advance alone.
                Upload(s, g);
            }
            // Upload counted left from the surface's edge; this makes it count from the pen. With
            // a bearing of -2 the ink is in column 0 and left becomes -2; with a bearing of 3 it
            // is in column 3 and left stays 3.
            g.left += std::min(0, minx);
            SDL_FreeSurface(s);
        }
    }
    return g;
}

// False means only that the packer found no room, which makes Render empty the atlas and try
// again. The caller keeps ownership of the surface; a converted copy is freed here.
bool GlyphCache::Upload(SDL_Surface* surface, Glyph& g) {
    SDL_Surface* s = surface;
    SDL_Surface* converted = nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return true;  // nothing to draw, but not a full atlas
        s = converted;
    }
    // Crop to the ink: SDL_ttf gives the whole line height.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    bool ok = true;
    // x1 is still -1 when no pixel had any alpha; such a glyph takes no atlas space.
    if (x1 >= x0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (!packer_.Insert(w, h, ax, ay)) {
            ok = false;
        } else {
            const auto* first = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y0 * s->pitch) + x0;
            // The pitch is in bytes, the row length passed here in pixels of four bytes. It spans
            // the whole surface row, so the crop needs no copy.
            target_->UpdateTexture(TextureSlot::Glyphs, ax, ay, w, h, first, s->pitch / 4);
            const float inv = 1.0f / static_cast<float>(kAtlasSize);
            g.hasInk = true;
            g.left = x0;
            g.top = y0;
            g.width = w;
            g.height = h;
            // Fractions of the atlas: ink 32 wide at x 256 runs from 0.25 to 288 / 1024 = 0.28125.
            g.u0 = static_cast<float>(ax) * inv;
            g.v0 = static_cast<float>(ay) * inv;
            g.u1 = static_cast<float>(ax + w) * inv;
            g.v1 = static_cast<float>(ay + h) * inv;
        }
    }
    if (converted) SDL_FreeSurface(converted);
    return ok;
}

// Only the keys are reset; a Glyph pointer handed out earlier still points into the table, but its
// slot may be refilled with another glyph. Whoever keeps such pointers or coordinates has to
// compare generation().
void GlyphCache::ClearAtlas() {
    for (std::size_t i = 0; i < kTableSize; ++i) table_[i].key = 0;
    glyphCount_ = 0;
    packer_.Reset();
    ++generation_;
}

}  // namespace rb::sdl
