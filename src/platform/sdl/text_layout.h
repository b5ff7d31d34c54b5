#pragma once
// TextLayout: a label's glyphs placed in its rectangle, ready to draw as quads from the glyph
// atlas. Laid out once per change of the label (text, style, size, colour, rectangle width or
// the pixel scale it is shown at) and kept; drawing a kept layout is only arithmetic.
//
// Layout works in output pixels (glyphs come from the glyph cache's ladder size at or just
// above the size they appear at, drawn that much smaller) and stores the result in the label's
// local units, so a moving or scaling label reuses it.
// Lines break at '\n' and, with wrapping, at spaces (a word longer than the line is broken
// between letters).
//
// Best fit: a label that does not fit its rectangle at its own size (too wide, too tall, or a
// word broken between letters) is laid out at the largest size down to its smallest size at which
// it does; one that does not fit even then is wrapped at its smallest size (a label without
// wrapping too), so it runs over its rectangle only when even that cannot hold it. The hair space U+200A is a glyph like any other and never breaks a line,
// which keeps "12 345" amounts together.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"

namespace rb {
class Text;
}

namespace rb::sdl {

struct TextParams {
    int fontSize = 40;      // canvas units
    int style = 0;          // 0 regular, 1 bold, 2 italic, 3 bold italic
    int alignment = 4;      // TextAnchor order: upper/middle/lower x left/center/right
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;   // shrink to fit, then wrap (above)
    int minFontSize = 0;    // the smallest size best fit goes down to (canvas units)
};

// The parameters a label is laid out with.
TextParams ParamsOf(const Text& text);

struct LaidGlyph {
    Vec2 lo, hi;                 // local units (y up)
    float u0, v0, u1, v1;        // atlas
    Color color;                 // the run's colour, when it has one
    bool ownColor = false;       // false: draw in the label's colour
};

class TextLayout {
public:
    // Lays out `plain` by `runs` in `rect` at `pixelsPerUnit` output pixels per local unit.
    void Build(GlyphCache& cache, const std::string& plain, const std::vector<TextRun>& runs, const TextParams& params,
               const Rect& rect, float pixelsPerUnit);

    // Room for this many glyphs before a build has to grow its buffers.
    void Reserve(std::size_t glyphs);
    const std::vector<LaidGlyph>& glyphs() const { return glyphs_; }
    uint32_t atlasGeneration() const { return generation_; }
    // Size of the laid-out block, in output pixels (for tests).
    float widthPixels() const { return blockWidth_; }
    float heightPixels() const { return blockHeight_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The size the label was laid out at (below its own when best fit shrank it), and whether the
    // result lies inside its rectangle with every word whole.
    float fontSizeUsed() const { return sizeUsed_; }
    bool fits() const { return fits_; }

private:
    struct Placed {
        uint32_t cp = 0;
        Glyph glyph;  // a copy: an atlas reset during the build would leave pointers dangling
        const FontFace* face = nullptr;
        float shrink = 1;  // wanted size / the face's ladder size
        float x = 0;       // pen position in its line
        int run = 0;
        float Advance() const { return static_cast<float>(glyph.advance) * shrink; }
        float Ascent() const { return static_cast<float>(face->ascent) * shrink; }
        float Descent() const { return static_cast<float>(face->descent) * shrink; }
        float LineSkip() const { return static_cast<float>(face->lineSkip) * shrink; }
    };
    struct Line {
        std::size_t begin = 0, end = 0;  // into placed_
        float width = 0;
        float ascent = 0, descent = 0, lineSkip = 0;
    };
    bool BuildOnce(GlyphCache& cache, const std::string& plain, const std::vector<TextRun>& runs,
                   const TextParams& params, const Rect& rect, float pixelsPerUnit);
    // One layout at `size` (runs of their own size scaled alike); true when it fits.
    bool BuildAt(GlyphCache& cache, const std::string& plain, const std::vector<TextRun>& runs, TextParams params,
                 const Rect& rect, float pixelsPerUnit, float size);

    std::vector<Placed> placed_;
    std::vector<Line> lines_;
    std::vector<LaidGlyph> glyphs_;
    uint32_t generation_ = 0;
    float blockWidth_ = 0, blockHeight_ = 0;
    float sizeUsed_ = 0;
    float runScale_ = 1;      // of runs with a size of their own, during a build
    bool fits_ = true;
    bool brokeWord_ = false;  // the last build broke a word between letters
};

}  // namespace rb::sdl
