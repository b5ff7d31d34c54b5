#include "platform/art/procedural_art.h"

// The deep-space backdrop: a vertical gradient with soft nebulae, worked out on a coarse grid
// and smoothed up, with a touch of grain so the dark gradient shows no bands.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/art/art_pixels.h"

namespace rb::sdl {

using namespace art;

Pixmap MakeSpaceBackdrop(int width, int height, float r0, float g0, float b0) {
    Pixmap out = Blank(std::max(1, width), std::max(1, height));
    // The clouds are soft, so they are worked out on a grid a quarter the size and smoothed up.
    const int lw = std::max(2, out.width / 4 + 1), lh = std::max(2, out.height / 4 + 1);
    struct Cloud { float x, y, rx, ry, r, g, b, strength; };
    static constexpr std::array<Cloud, 4> kClouds{{
        {0.18f, 0.68f, 0.55f, 0.22f, 0.32f, 0.14f, 0.62f, 0.16f},
        {0.86f, 0.42f, 0.50f, 0.20f, 0.10f, 0.32f, 0.66f, 0.14f},
        {0.30f, 0.22f, 0.45f, 0.16f, 0.05f, 0.42f, 0.42f, 0.10f},
        {0.72f, 0.86f, 0.40f, 0.14f, 0.52f, 0.12f, 0.40f, 0.09f},
    }};
    std::vector<float> low(static_cast<std::size_t>(lw * lh * 3), 0.0f);
    for (int y = 0; y < lh; ++y)
        for (int x = 0; x < lw; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(lw - 1), v = static_cast<float>(y) / static_cast<float>(lh - 1);
            const float n = Fbm(u * 0.6f, v * 1.1f, 4, 29);
            float* px = &low[static_cast<std::size_t>((y * lw + x) * 3)];
            for (const Cloud& c : kClouds) {
                const float dx = (u - c.x) / c.rx, dy = (v - c.y) / c.ry;
                const float falloff = std::exp(-(dx * dx + dy * dy) * 1.6f);
                const float k = falloff * Smooth(0.25f, 0.85f, n) * c.strength;
                px[0] += c.r * k;
                px[1] += c.g * k;
                px[2] += c.b * k;
            }
        }
    for (int y = 0; y < out.height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(std::max(1, out.height - 1));
        // Darker at the top; the bottom, where the guns stand, a little lighter and bluer.
        const float r = r0 * (0.7f + 0.55f * v) + 0.01f * v, g = g0 * (0.7f + 0.55f * v) + 0.015f * v,
                    b = b0 * (0.8f + 0.6f * v) + 0.03f * v;
        const float fy = v * static_cast<float>(lh - 1);
        const int y0 = std::min(static_cast<int>(fy), lh - 2);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < out.width; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(std::max(1, out.width - 1)) * static_cast<float>(lw - 1);
            const int x0 = std::min(static_cast<int>(fx), lw - 2);
            const float tx = fx - static_cast<float>(x0);
            float c[3];
            for (int k = 0; k < 3; ++k) {
                auto at = [&](int xx, int yy) { return low[static_cast<std::size_t>((yy * lw + xx) * 3 + k)]; };
                const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
                c[k] = top + (bottom - top) * ty;
            }
            // A touch of per-pixel grain keeps the dark gradient from showing bands.
            const float grain = (Hash01(x, y, 41) - 0.5f) / 255.0f;
            Put(out, x, y, r + c[0] + grain, g + c[1] + grain, b + c[2] + grain, 1);
        }
    }
    return out;
}

}  // namespace rb::sdl
