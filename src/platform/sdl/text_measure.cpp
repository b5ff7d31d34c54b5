/*
 * Measures a label without a window, by running the same TextLayout that places glyphs for drawing
 * and reading back its results. Init hands the glyph cache its target and font folder, so it comes
 * before Measure. Each Measure rebuilds the one shared layout.
 */
#include "platform/sdl/text_measure.h"

#include <algorithm>
#include <vector>

#include "platform/raster/cpu_draw_target.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/text_layout.h"
#include "platform/ui/text.h"

namespace rb::sdl {

// Order matters: members are destroyed last to first, so the pixels outlive the target attached to
// them.
struct TextMeasure::Impl {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(16 * 16, 0);
    CpuTarget target;
    GlyphCache glyphs;
    TextLayout layout;
    std::string error;
};

TextMeasure::TextMeasure() : impl_(std::make_unique<Impl>()) { impl_->target.Attach(impl_->pixels.data(), 16, 16, 16 * 4); }

TextMeasure::~TextMeasure() = default;

bool TextMeasure::Init() {
    if (impl_->glyphs.Init(impl_->target, GlyphCache::SystemFontDir())) return true;
    impl_->error = impl_->glyphs.error();
    return false;
}

const std::string& TextMeasure::error() const { return impl_->error; }

TextMeasurement TextMeasure::Measure(const Text& text, const Rect& box, float ppu) {
    TextLayout& layout = impl_->layout;
    layout.Build(impl_->glyphs, text.plainText(), text.runs(), ParamsOf(text), box, ppu);
    TextMeasurement m;
    m.fits = layout.fits();
    m.fontSize = layout.fontSizeUsed();
    // Pixels back to local units: a block 90 pixels wide at ppu 2 is 45 units. ppu must not be
    // zero.
    m.block = {layout.widthPixels() / ppu, layout.heightPixels() / ppu};
    m.lines = layout.lineCount();
    const auto& glyphs = layout.glyphs();
    if (!glyphs.empty()) {
        // Starts from the first glyph, since starting at zero would stretch the box to the origin.
        float x0 = glyphs[0].lo.x, y0 = glyphs[0].lo.y, x1 = glyphs[0].hi.x, y1 = glyphs[0].hi.y;
        for (const LaidGlyph& g : glyphs) {
            x0 = std::min(x0, g.lo.x), y0 = std::min(y0, g.lo.y);
            x1 = std::max(x1, g.hi.x), y1 = std::max(y1, g.hi.y);
        }
        m.hasInk = true;
        m.ink = {x0, y0, x1 - x0, y1 - y0};
    }
    return m;
}

}  // namespace rb::sdl
