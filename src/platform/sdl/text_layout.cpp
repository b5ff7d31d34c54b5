#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text.h"

namespace rb::sdl {
namespace {

bool IsBreakSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

void TextLayout::Reserve(std::size_t glyphs) {
    placed_.reserve(glyphs);
    glyphs_.reserve(glyphs);
    // A line holds a few words at least.
    lines_.reserve(std::max<std::size_t>(4, glyphs / 8));
}

TextParams ParamsOf(const Text& text) {
    TextParams params;
    params.fontSize = text.fontSize();
    params.style = static_cast<int>(text.fontStyle());
    params.alignment = static_cast<int>(text.alignment());
    params.wrap = text.wrap();
    params.lineSpacing = text.lineSpacing();
    params.bestFit = text.bestFit();
    params.minFontSize = text.minFontSize();
    return params;
}

bool TextLayout::BuildAt(GlyphCache& cache, const std::string& plain, const std::vector<TextRun>& runs, TextParams params,
                         const Rect& rect, float pixelsPerUnit, float size) {
    runScale_ = params.fontSize > 0 ? size / static_cast<float>(params.fontSize) : 1.0f;
    params.fontSize = std::max(1, static_cast<int>(std::lround(size)));
    // A glyph that fills the atlas empties it; the glyphs placed before then point at the old
    // contents, so lay out once more on the fresh sheet (which then holds this label at least).
    for (int attempt = 0; attempt < 2; ++attempt)
        if (BuildOnce(cache, plain, runs, params, rect, pixelsPerUnit)) break;
    sizeUsed_ = static_cast<float>(params.fontSize);
    // Half a pixel of slack: rounding, not overflow.
    const float slack = 0.5f;
    fits_ = !brokeWord_ && blockWidth_ <= rect.width * pixelsPerUnit + slack &&
            blockHeight_ <= rect.height * pixelsPerUnit + slack;
    return fits_;
}

void TextLayout::Build(GlyphCache& cache, const std::string& plain, const std::vector<TextRun>& runs,
                       const TextParams& params, const Rect& rect, float pixelsPerUnit) {
    const float full = static_cast<float>(params.fontSize);
    if (BuildAt(cache, plain, runs, params, rect, pixelsPerUnit, full) || !params.bestFit || plain.empty()) return;
    const int smallest = std::clamp(params.minFontSize, 1, params.fontSize);
    if (smallest >= params.fontSize) return;
    // The largest whole size that fits, by halving [smallest, full): a fit at one size is taken
    // to mean a fit at every smaller one.
    int lo = smallest, hi = params.fontSize - 1, best = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (BuildAt(cache, plain, runs, params, rect, pixelsPerUnit, static_cast<float>(mid))) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best > 0) {
        if (sizeUsed_ != static_cast<float>(best)) BuildAt(cache, plain, runs, params, rect, pixelsPerUnit, static_cast<float>(best));
        return;
    }
    // Not even the smallest size fits on its lines: wrap there.
    TextParams wrapped = params;
    wrapped.wrap = true;
    BuildAt(cache, plain, runs, wrapped, rect, pixelsPerUnit, static_cast<float>(smallest));
}

bool TextLayout::BuildOnce(GlyphCache& cache, const std::string& plain, const std::vector<TextRun>& runs,
                           const TextParams& params, const Rect& rect, float ppu) {
    const uint32_t startGeneration = cache.generation();
    placed_.clear();
    lines_.clear();
    glyphs_.clear();
    blockWidth_ = blockHeight_ = 0;
    brokeWord_ = false;
    if (ppu <= 0 || plain.empty()) {
        generation_ = startGeneration;
        return true;
    }
    const float maxWidth = params.wrap ? rect.width * ppu : 1e30f;

    // 1. Code points with their faces.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float size = run.size > 0 ? static_cast<float>(run.size) * runScale_ : static_cast<float>(params.fontSize);
        const int style = params.style | (run.bold ? 1 : 0) | (run.italic ? 2 : 0);
        const float pixels = size * ppu;
        const FontFace* face = cache.Face(style, pixels);
        if (!face) continue;
        // The face is the ladder size at or above the wanted one: its metrics shrink by this.
        const float shrink = std::min(1.0f, pixels / static_cast<float>(face->pixels));
        const std::size_t end = std::min<std::size_t>(plain.size(), run.begin + run.length);
        for (std::size_t i = run.begin; i < end;) {
            Placed p;
            p.cp = NextCodepoint(plain, i);
            p.face = face;
            p.shrink = shrink;
            p.run = static_cast<int>(r);
            if (const Glyph* g = cache.Get(*face, p.cp)) p.glyph = *g;
            placed_.push_back(p);
        }
    }

    // 2. Lines: greedy, breaking after the last space that fits.
    Line line;
    float pen = 0;
    std::size_t lastSpace = SIZE_MAX;
    auto finish = [&](std::size_t end) {
        line.end = end;
        float w = 0;
        line.ascent = line.descent = line.lineSkip = 0;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Placed& p = placed_[k];
            if (p.cp == '\n') continue;
            if (!IsBreakSpace(p.cp)) w = std::max(w, p.x + p.Advance());
            line.ascent = std::max(line.ascent, p.Ascent());
            line.descent = std::min(line.descent, p.Descent());
            line.lineSkip = std::max(line.lineSkip, p.LineSkip());
        }
        if (line.lineSkip == 0 && !placed_.empty()) {  // an empty line keeps the height of its text
            const Placed& p = placed_[std::min(line.begin, placed_.size() - 1)];
            line.ascent = p.Ascent();
            line.descent = p.Descent();
            line.lineSkip = p.LineSkip();
        }
        line.width = w;
        lines_.push_back(line);
        line = Line{};
    };
    line.begin = 0;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        Placed& p = placed_[i];
        if (p.cp == '\n') {
            finish(i + 1);
            line.begin = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const bool sameFace = i > line.begin && placed_[i - 1].face == p.face;
        const float kern =
            sameFace ? static_cast<float>(cache.Kerning(*p.face, placed_[i - 1].cp, p.cp)) * p.shrink : 0.0f;
        const float x = pen + kern;
        const float right = x + p.Advance();
        if (right > maxWidth && i > line.begin && !IsBreakSpace(p.cp)) {
            // Break after the last space of this line, or here if the word fills the line.
            const std::size_t next = lastSpace != SIZE_MAX && lastSpace >= line.begin ? lastSpace + 1 : i;
            if (next == i) brokeWord_ = true;
            finish(next);
            line.begin = next;
            pen = 0;
            lastSpace = SIZE_MAX;
            i = next - 1;  // lay the moved glyphs out again on the new line
            continue;
        }
        p.x = x;
        pen = right;
        if (IsBreakSpace(p.cp)) lastSpace = i;
    }
    if (line.begin < placed_.size() || lines_.empty()) finish(placed_.size());

    // 3. Block size and alignment.
    float height = 0;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& ln = lines_[l];
        height += l + 1 < lines_.size() ? ln.lineSkip * params.lineSpacing : ln.ascent - ln.descent;
        blockWidth_ = std::max(blockWidth_, ln.width);
    }
    blockHeight_ = height;
    const int vertical = params.alignment / 3, horizontal = params.alignment % 3;
    const float rectW = rect.width * ppu, rectH = rect.height * ppu;
    float top = vertical == 0 ? 0.0f : (vertical == 1 ? (rectH - height) * 0.5f : rectH - height);
    top = std::round(top);

    // 4. Quads in local units: pixels from the rectangle's top-left, divided by the scale.
    const float inv = 1.0f / ppu;
    for (const Line& ln : lines_) {
        float left = horizontal == 0 ? 0.0f : (horizontal == 1 ? (rectW - ln.width) * 0.5f : rectW - ln.width);
        left = std::round(left);
        for (std::size_t k = ln.begin; k < ln.end; ++k) {
            const Placed& p = placed_[k];
            if (!p.glyph.hasInk) continue;
            // Each face's ink sits below its own line top; align baselines across faces.
            const float lineTop = top + ln.ascent - p.Ascent();
            const float x0 = left + p.x + static_cast<float>(p.glyph.left) * p.shrink;
            const float y0 = lineTop + static_cast<float>(p.glyph.top) * p.shrink;
            const float w = static_cast<float>(p.glyph.width) * p.shrink, h = static_cast<float>(p.glyph.height) * p.shrink;
            LaidGlyph g;
            g.lo = {rect.x + x0 * inv, rect.yMax() - (y0 + h) * inv};
            g.hi = {rect.x + (x0 + w) * inv, rect.yMax() - y0 * inv};
            g.u0 = p.glyph.u0;
            g.v0 = p.glyph.v0;
            g.u1 = p.glyph.u1;
            g.v1 = p.glyph.v1;
            const TextRun& run = runs[static_cast<std::size_t>(p.run)];
            g.ownColor = run.hasColor;
            g.color = run.color;
            glyphs_.push_back(g);
        }
        top += ln.lineSkip * params.lineSpacing;
    }
    generation_ = cache.generation();
    return generation_ == startGeneration;
}

}  // namespace rb::sdl
