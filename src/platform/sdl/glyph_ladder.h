#pragma once
// The sizes glyphs are rasterised at: 8 px times the fourth root of two per step, rounded, up to
// 400 px. Text of any other size is drawn from the step at or above it, shrunk by at most about
// 20%; text under 8 px (too small to read) from the 8-px glyphs.
#include <array>
#include <cstddef>

namespace rb::sdl {

inline constexpr std::array<int, 24> kGlyphLadder{8,   10,  11,  13,  16,  19,  23,  27,  32,  38,  45,  54,
                                                  64,  76,  91,  108, 128, 152, 181, 215, 256, 304, 362, 400};

// The step for `pixels`: the smallest at least that large; the first for anything smaller (and
// NaN), the last for anything larger.
inline std::size_t GlyphLadderStep(float pixels) {
    if (!(pixels > static_cast<float>(kGlyphLadder.front()))) return 0;
    for (std::size_t i = 0; i < kGlyphLadder.size(); ++i)
        if (static_cast<float>(kGlyphLadder[i]) >= pixels - 0.01f) return i;
    return kGlyphLadder.size() - 1;
}
inline int GlyphLadderPixels(float pixels) { return kGlyphLadder[GlyphLadderStep(pixels)]; }

}  // namespace rb::sdl
