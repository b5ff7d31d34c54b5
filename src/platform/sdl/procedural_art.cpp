/*
 * Makes sprites and a space backdrop from arithmetic alone, and picks which sprite suits an
 * asset's name. ArtForName turns a name into a kind by keywords, and MakeArt sends the kind to its
 * maker, which fills a blank pixmap pixel by pixel. The random look comes from a hash with fixed
 * seeds and nothing is kept between calls, so the same arguments give the same picture each time.
 * Changing a seed or a hash constant therefore changes the finished art.
 */
#include "platform/sdl/procedural_art.h"

// Each picture is a small field function evaluated per pixel: a signed distance (in pixels) for
// the outline, so edges come out anti-aliased at any size, and a shade for the inside. Shapes are
// white or grey so that tints colour them; grey shading multiplies into the tint as light.
#include <algorithm>
#include <array>
#include <cmath>

namespace rb::sdl {
namespace {

float Clamp01f(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// The edges may be given in falling order to get a falling ramp: Smooth(1.0, 0.6, 0.8) has t =
// -0.2 / -0.4 = 0.5 and returns 0.5. They must differ, or the division is by zero.
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01f((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is sd.
float Cover(float sd) { return Clamp01f(0.5f - sd); }

// Works in unsigned arithmetic, where overflow wraps by definition, so large or negative
// coordinates are fine.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Keeps 24 bits because a float holds those exactly; the largest result is 16777215 / 16777216, so
// 1 is never reached.
float Hash01(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777216.0f; }

// Value noise on a lattice of `period` cells that wraps, so the rock tiles without a seam.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    // Floor rather than a plain cast, which would round negative coordinates towards zero and
    // break the cell fraction.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // The remainder of a negative number is negative in C++, hence the second step: with period 4,
    // index -1 gives -1, then 3. Index 4 gives 0, which joins the far edge to the near one.
    auto at = [&](int ix, int iy) { return Hash01(((ix % period) + period) % period, ((iy % period) + period) % period, seed); };
    // Eased weights have zero slope at the lattice points, so cell borders do not show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
// Adds layers of noise, each with twice the cells and half the strength of the one before, and
// divides by the total strength to stay within 0..1. Needs at least one octave, or it divides zero
// by zero. A step of 1 in u or v spans a whole number of periods in each layer, so the sum repeats
// as well. The layers use consecutive seeds starting from the one given.
float Fbm(float u, float v, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = 4;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + static_cast<uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

Pixmap Blank(int w, int h) {
    Pixmap p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
    return p;
}
// Clamps before converting, since a float outside the byte's range has no defined conversion;
// makers can thus let sums run past 1. Adding 0.5 rounds to nearest: 0.5 becomes 128. Colour is
// stored as given, not multiplied by alpha.
void Put(Pixmap& p, int x, int y, float r, float g, float b, float a) {
    uint8_t* px = p.At(x, y);
    px[0] = static_cast<uint8_t>(Clamp01f(r) * 255.0f + 0.5f);
    px[1] = static_cast<uint8_t>(Clamp01f(g) * 255.0f + 0.5f);
    px[2] = static_cast<uint8_t>(Clamp01f(b) * 255.0f + 0.5f);
    px[3] = static_cast<uint8_t>(Clamp01f(a) * 255.0f + 0.5f);
}
void PutGrey(Pixmap& p, int x, int y, float shade, float a) { Put(p, x, y, shade, shade, shade, a); }

// Calls f(px, py, u, v) for every pixel: (px, py) the pixel centre in pixels with y up from the
// bottom, (u, v) the same in -1..1 across the picture.
template <class F>
void Each(Pixmap& p, F&& f) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Row 0 is the top of the picture while py grows upwards: in a picture 64 high, row 0
            // has py 63.5 and row 63 has 0.5. The callback also gets the raw x and y, which it
            // needs for writing the pixel.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(p.height - y) - 0.5f;
            f(x, y, px, py, px / static_cast<float>(p.width) * 2 - 1, py / static_cast<float>(p.height) * 2 - 1);
        }
}

// Signed distance to a box with its lower left corner at the origin; callers shift px and py to
// place it. It measures to a box shrunk by the radius, then takes the radius off. For 64 by 64
// with radius 20, the point (64, 32) gives qx = 20 and qy = -12, so 20 - 20 = 0, exactly on the
// edge. The radius must not exceed half the shorter side.
float RoundedBox(float px, float py, float w, float h, float radius) {
    const float qx = std::fabs(px - w * 0.5f) - (w * 0.5f - radius);
    const float qy = std::fabs(py - h * 0.5f) - (h * 0.5f - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
// Distance to the nearest point of the line from a to b. Clamping t stops at the end points, which
// gives strokes round caps. The two ends must differ, as the squared length is the divisor.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = Clamp01f(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    const float ex = px - ax - dx * t, ey = py - ay - dy * t;
    return std::sqrt(ex * ex + ey * ey);
}

Pixmap MakePanel() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float v) {
        const float sd = RoundedBox(px, py, 64, 64, 20);
        // A flat body (kPanelBodyShade, so a panel's middle can be filled as a plain rectangle)
        // with a thin bright rim just inside the edge, lighter along the top.
        const float rim = Smooth(-4.0f, -1.5f, sd) * (0.5f + 0.5f * Smooth(-0.2f, 0.6f, v));
        // The rim stays at full strength outside the edge too, so half-covered pixels fade by
        // alpha without turning dark.
        PutGrey(p, x, y, kPanelBodyShade + (1 - kPanelBodyShade) * rim, Cover(sd));
    });
    return p;
}

Pixmap MakeDisc() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float u, float v) {
        const float sd = std::hypot(px - 32, py - 32) - 31;
        // The highlight sits up and to the left of the centre; from there the shade falls to 0.84
        // at a distance of 1.25.
        const float shade = 1.0f - 0.16f * Clamp01f(std::hypot(u + 0.3f, v - 0.35f) * 0.8f);
        PutGrey(p, x, y, shade, Cover(sd));
    });
    return p;
}

Pixmap MakeRing() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        const float d = std::hypot(px - 32, py - 32);
        // Multiplying the two coverages keeps only what is inside radius 31 and outside radius 23,
        // a band 8 pixels wide with both edges smoothed.
        PutGrey(p, x, y, 1, Cover(d - 31) * Cover(23 - d));
    });
    return p;
}

Pixmap MakeGlow() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float, float, float u, float v) {
        // The corners lie further than 1 from the centre; without the clamp pow would get a
        // negative base and return NaN.
        const float d = Clamp01f(std::hypot(u, v));
        const float a = std::pow(1 - d, 2.2f);
        PutGrey(p, x, y, 1, a);
    });
    return p;
}

Pixmap MakeFlare() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float, float, float u, float v) {
        const float d2 = u * u + v * v;
        const float d = Clamp01f(std::sqrt(d2));
        // Near the centre the sum goes above 1 and Put cuts it off, which leaves a small solid
        // core inside the soft falloff.
        PutGrey(p, x, y, 1, std::exp(-d2 * 28.0f) + 0.55f * std::pow(1 - d, 3.0f));
    });
    return p;
}

Pixmap MakeStar() {
    Pixmap p = Blank(32, 32);
    Each(p, [&](int x, int y, float, float, float u, float v) {
        const float d2 = u * u + v * v;
        const float core = std::exp(-d2 * 60.0f);
        const float halo = 0.35f * std::exp(-d2 * 9.0f);
        const float fade = Clamp01f(1 - std::sqrt(d2));
        // Two thin arms along the axes. The squared fade brings them to zero at the unit circle,
        // so they end before the picture's border.
        const float cross = (std::exp(-std::fabs(v) * 40.0f) + std::exp(-std::fabs(u) * 40.0f)) * 0.55f * fade * fade;
        PutGrey(p, x, y, 1, core + halo + cross);
    });
    return p;
}

Pixmap MakeNebula() {
    Pixmap p = Blank(128, 128);
    Each(p, [&](int x, int y, float, float, float u, float v) {
        const float n = Fbm(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 5, 11);
        const float mask = std::pow(Clamp01f(1 - std::hypot(u, v)), 1.6f);
        // Noise below 0.3 gives gaps and above 0.8 full cloud. The mask is zero from the unit
        // circle outwards, so no square outline shows.
        PutGrey(p, x, y, 1, Smooth(0.3f, 0.8f, n) * mask * 0.9f);
    });
    return p;
}

Pixmap MakeBeam() {
    // 32 across the beam, 16 along it; constant along its length so tiles join seamlessly.
    Pixmap p = Blank(32, 16);
    Each(p, [&](int x, int y, float, float, float u, float) {
        const float d = std::fabs(u);
        const float glow = std::pow(Clamp01f(1 - d), 2.0f) * 0.75f;
        // Falling ramp: solid up to 0.12 from the middle and gone at 0.34, beyond which only the
        // glow remains.
        const float core = Smooth(0.34f, 0.12f, d);
        PutGrey(p, x, y, 1, std::max(glow, core));
    });
    return p;
}

Pixmap MakeRock() {
    Pixmap p = Blank(128, 128);
    struct Crater { float x, y, r; };
    std::array<Crater, 9> craters{};
    // The second hash argument separates the draws for x, y and radius, so they do not repeat each
    // other. Radii run from 6 to just under 20 pixels.
    for (uint32_t i = 0; i < craters.size(); ++i)
        craters[i] = {Hash01(static_cast<int>(i), 1, 7) * 128, Hash01(static_cast<int>(i), 2, 7) * 128,
                      6 + Hash01(static_cast<int>(i), 3, 7) * 14};
    Each(p, [&](int x, int y, float px, float py, float u, float v) {
        const float grain = Fbm(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 5, 3);
        float shade = 0.58f + 0.42f * grain;
        for (const Crater& c : craters) {
            const float dx = px - c.x, dy = py - c.y;
            const float d = std::hypot(dx, dy) / c.r;
            // Past 1.25 radii both the bowl and the rim are zero, so skipping changes nothing.
            // Widening the rim means raising this limit with it.
            if (d > 1.25f) continue;
            // Dark bowl, a rim lit from the top-left, a shadowed rim at the bottom-right.
            const float bowl = Smooth(1.0f, 0.6f, d);
            const float rim = Smooth(0.8f, 1.0f, d) * Smooth(1.25f, 1.0f, d);
            // With y up, this is about 1 at the rim's upper left and -1 at its lower right: dx =
            // -0.707r, dy = 0.707r gives 1.414r / 1.414r = 1. The sign makes the same rim term
            // brighten one side and darken the other.
            const float light = (-dx + dy) / (c.r * 1.414f);
            shade = shade * (1 - 0.25f * bowl) + rim * 0.18f * light;
        }
        PutGrey(p, x, y, shade, 1);
    });
    return p;
}

Pixmap MakeIce() {
    Pixmap p = Blank(64, 64);
    // Facets: the nearest of a few scattered points gives each pixel its cell; cell borders are
    // the cracks, each cell gets its own brightness.
    std::array<float, 24> sx{}, sy{};
    for (int i = 0; i < 12; ++i) {
        sx[static_cast<std::size_t>(i)] = Hash01(i, 5, 17) * 2 - 1;
        sy[static_cast<std::size_t>(i)] = Hash01(i, 6, 17) * 2 - 1;
    }
    Each(p, [&](int x, int y, float, float, float u, float v) {
        float best = 1e9f, second = 1e9f;
        int cell = 0;
        for (int i = 0; i < 12; ++i) {
            const float d = std::hypot(u - sx[static_cast<std::size_t>(i)], v - sy[static_cast<std::size_t>(i)]);
            // A new nearest point pushes the old one into second place; both distances are needed
            // to find the borders.
            if (d < best) { second = best; best = d; cell = i; }
            else if (d < second) second = d;
        }
        // On a border the two nearest points are equally far, so the difference is 0 and the crack
        // is at full strength; it is gone once the difference reaches 0.06.
        const float crack = Smooth(0.06f, 0.0f, second - best);
        // Hashing the cell's index gives all its pixels one brightness, between 0.78 and 1.
        const float facet = 0.78f + 0.22f * Hash01(cell, 9, 17);
        const float edge = Smooth(1.0f, 0.82f, std::hypot(u, v));
        // Away from the faded outer edge, alpha runs from about 0.56 in a dim facet to 1 in a
        // crack through the brightest one.
        const float a = (0.42f + 0.18f * facet + 0.4f * crack) * edge;
        Put(p, x, y, 0.82f * facet + crack * 0.2f, 0.93f * facet + crack * 0.1f, 1.0f, a);
    });
    return p;
}

Pixmap MakeCrystal() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float, float, float u, float v) {
        // A gem: a wide crown above, a pointed pavilion below.
        const float sd = (v > 0.25f) ? std::max(std::fabs(u) - (0.9f - (v - 0.25f) * 0.6f), v - 0.75f)
                                     : std::fabs(u) - 0.9f * (v + 0.95f) / 1.2f;
        // The shape is worked out in -1..1 units, where 2 units span 64 pixels, so 32 turns the
        // distance into pixels for Cover. Both halves are 0.9 wide from the centre at v = 0.25, so
        // they meet without a step; the lower one closes to a point at v = -0.95.
        const float inside = Cover(sd * 32.0f);
        const float facet = v > 0.25f ? (u < 0 ? 1.0f : 0.86f) : (u < -0.3f ? 0.8f : (u > 0.3f ? 0.62f : 0.72f));
        const float line = Smooth(0.03f, 0.0f, std::fabs(v - 0.25f)) * 0.3f;
        PutGrey(p, x, y, facet + line, inside);
    });
    return p;
}

Pixmap MakeGun() {
    Pixmap p = Blank(64, 96);
    Each(p, [&](int x, int y, float px, float py, float u, float) {
        const float dome = std::hypot((px - 32) / 30.0f, (py - 4) / 26.0f) - 1;  // half ellipse at the foot
        const float barrel = RoundedBox(px - 22, py - 10, 20, 84, 7);
        const float muzzle = RoundedBox(px - 18, py - 80, 28, 14, 5);
        // The smallest distance wins, which joins the three parts into one outline. The dome's
        // value is relative to its ellipse, so 26, its height, scales it to roughly pixels for
        // comparison with the boxes.
        const float sd = std::min({dome * 26.0f, barrel, muzzle});
        // Keeps the bottom two rows fully transparent.
        if (py < 2) { PutGrey(p, x, y, 0, 0); return; }
        // Cylinder shading across the barrel, a softer sheen on the dome.
        const float across = std::cos(Clamp(u * 1.9f + 0.25f, -1.57f, 1.57f));
        // The part nearest to the pixel decides the shading: strong contrast for barrel and
        // muzzle, flatter for the dome. The clamp above keeps the cosine from going negative at
        // the sides.
        float shade = std::min(barrel, muzzle) < dome * 26.0f ? 0.45f + 0.55f * across : 0.5f + 0.4f * across;
        shade += 0.12f * Smooth(-2.5f, -0.5f, sd);
        PutGrey(p, x, y, shade, Cover(sd));
    });
    return p;
}

Pixmap MakeCheck() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        // Two strokes sharing the point (26, 18), the low corner of the tick since y is up. Taking
        // 5 off the distance makes them 10 pixels thick.
        const float d = std::min(Segment(px, py, 12, 34, 26, 18), Segment(px, py, 26, 18, 52, 48));
        PutGrey(p, x, y, 1, Cover(d - 5));
    });
    return p;
}

Pixmap MakeArrow() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        // Both strokes meet at (44, 32), so the head points right.
        const float d = std::min(Segment(px, py, 22, 54, 44, 32), Segment(px, py, 44, 32, 22, 10));
        PutGrey(p, x, y, 1, Cover(d - 6));
    });
    return p;
}

Pixmap MakeChest() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        const float body = RoundedBox(px - 6, py - 6, 52, 30, 4);
        const float lid = RoundedBox(px - 4, py - 34, 56, 22, 8);
        const float sd = std::min(body, lid);
        // An upright strap 8 pixels wide and a level one at height 33 to 37, which covers the seam
        // where lid and body overlap.
        const bool band = std::fabs(px - 32) < 4 || std::fabs(py - 35) < 2;
        const float shade = band ? 1.0f : (lid < body ? 0.8f : 0.68f);
        PutGrey(p, x, y, shade + 0.1f * Smooth(-2.5f, -0.5f, sd), Cover(sd));
    });
    return p;
}

Pixmap MakeSquare() {
    Pixmap p = Blank(8, 8);
    std::fill(p.rgba.begin(), p.rgba.end(), uint8_t{255});
    return p;
}

// Does a word of the name start with `word`? Words start at the beginning, after anything that
// is not a lowercase letter, or at a capital ("MeteorIce"), so "price" is not ice.
bool Has(std::string_view name, std::string_view word) {
    if (word.size() > name.size()) return false;
    for (std::size_t i = 0; i + word.size() <= name.size(); ++i) {
        const bool wordStart = i == 0 || !(name[i - 1] >= 'a' && name[i - 1] <= 'z') || (name[i] >= 'A' && name[i] <= 'Z');
        if (!wordStart) continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k) {
            // Only the name is lowered, so the keywords themselves must be written in lowercase.
            char c = name[i + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == word[k];
        }
        // The match may end in the middle of a word, so a stem such as "freez" finds both "freeze"
        // and "freezing".
        if (same) return true;
    }
    return false;
}
template <std::size_t N>
bool HasAny(std::string_view name, const std::array<std::string_view, N>& words) {
    for (std::string_view w : words)
        if (Has(name, w)) return true;
    return false;
}

}  // namespace

// Here v runs down from 0 at the top row, the opposite of Each. A width or height below 1 is
// raised to 1.
Pixmap MakeSpaceBackdrop(int width, int height, float r0, float g0, float b0) {
    Pixmap out = Blank(std::max(1, width), std::max(1, height));
    // The clouds are soft, so they are worked out on a grid a quarter the size and smoothed up.
    const int lw = std::max(2, out.width / 4 + 1), lh = std::max(2, out.height / 4 + 1);
    // Centre and radii are fractions of the picture, with y measured from the top. The radii are
    // not hard limits: one radius out along an axis, the falloff is still exp(-1.6), about 0.2.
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
            // The grid is at least 2 by 2, so neither divisor can be zero.
            const float u = static_cast<float>(x) / static_cast<float>(lw - 1), v = static_cast<float>(y) / static_cast<float>(lh - 1);
            const float n = Fbm(u * 0.6f, v * 1.1f, 4, 29);
            float* px = &low[static_cast<std::size_t>((y * lw + x) * 3)];
            for (const Cloud& c : kClouds) {
                const float dx = (u - c.x) / c.rx, dy = (v - c.y) / c.ry;
                const float falloff = std::exp(-(dx * dx + dy * dy) * 1.6f);
                const float k = falloff * Smooth(0.25f, 0.85f, n) * c.strength;
                // Clouds add their light, so their order in the table does not matter; clipping
                // waits until Put.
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
        // Keeps y0 + 1 inside the grid on the last row. For a height of 100 the grid has 26 rows:
        // fy ends at 25, y0 stays at 24 and ty becomes 1, which lands exactly on the last row. The
        // columns below work alike.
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
            // The grain shifts a value by at most half a byte step, so rounding picks between
            // neighbouring levels in proportion: a level of 10.3 becomes 11 in about 30 percent of
            // pixels. All three channels share it, so it adds no colour noise.
            Put(out, x, y, r + c[0] + grain, g + c[1] + grain, b + c[2] + grain, 1);
        }
    }
    return out;
}

Pixmap MakeArt(ArtKind kind) {
    switch (kind) {
        case ArtKind::Square: return MakeSquare();
        case ArtKind::Panel: return MakePanel();
        case ArtKind::Disc: return MakeDisc();
        case ArtKind::Ring: return MakeRing();
        case ArtKind::Glow: return MakeGlow();
        case ArtKind::Flare: return MakeFlare();
        case ArtKind::Star: return MakeStar();
        case ArtKind::Nebula: return MakeNebula();
        case ArtKind::Beam: return MakeBeam();
        case ArtKind::Rock: return MakeRock();
        case ArtKind::Ice: return MakeIce();
        case ArtKind::Crystal: return MakeCrystal();
        case ArtKind::Gun: return MakeGun();
        case ArtKind::Check: return MakeCheck();
        case ArtKind::Arrow: return MakeArrow();
        case ArtKind::Chest: return MakeChest();
        // Count and values outside the enum fall through to the plain square. With no default
        // label, a compiler's switch warning can point out a newly added kind.
        case ArtKind::Count: break;
    }
    return MakeSquare();
}

ArtKind ArtForName(std::string_view name, bool forUi) {
    // Order matters: "beam_end" is a cap before it is a beam, "laser_start" a cap before a
    // star, "ice_meteor" ice before rock.
    static constexpr std::array<std::string_view, 2> kNebula{"nebula", "cloud"};
    static constexpr std::array<std::string_view, 7> kCap{"cap", "end", "start", "tip", "muzzle", "hit", "flash"};
    static constexpr std::array<std::string_view, 3> kBeam{"beam", "ray", "luch"};
    static constexpr std::array<std::string_view, 4> kIce{"ice", "frost", "freez", "snow"};
    static constexpr std::array<std::string_view, 12> kGlow{"glow", "light", "halo", "spark", "particle", "dust",
                                                            "fire", "boom", "explo", "blast", "smoke", "burn"};
    static constexpr std::array<std::string_view, 3> kCrystal{"crystal", "gem", "diamond"};
    static constexpr std::array<std::string_view, 4> kRock{"rock", "meteor", "asteroid", "stone"};
    static constexpr std::array<std::string_view, 4> kGun{"gun", "turret", "cannon", "laser"};
    static constexpr std::array<std::string_view, 2> kRing{"ring", "outline"};
    static constexpr std::array<std::string_view, 8> kDisc{"circle", "disc", "dot", "round", "ball", "coin", "knob", "handle"};
    static constexpr std::array<std::string_view, 10> kPanel{"panel", "button", "bar", "frame", "window",
                                                             "box", "slider", "fill", "back", "bg"};
    // A nameless picture gets the same answer as one that matches no keyword below.
    if (name.empty()) return forUi ? ArtKind::Square : ArtKind::Panel;
    if (HasAny(name, kNebula)) return ArtKind::Nebula;
    // A beam word is settled here whatever else the name holds: "beam_end" becomes a flare and
    // "beam_glow" stays a beam.
    if (HasAny(name, kBeam)) return HasAny(name, kCap) ? ArtKind::Flare : ArtKind::Beam;
    if (Has(name, "laser") && HasAny(name, kCap)) return ArtKind::Flare;  // a plain "laser" is the gun
    if (Has(name, "star")) return ArtKind::Star;
    if (Has(name, "flare")) return ArtKind::Flare;
    // Ice comes before the glow words too, so "ice_particle" is ice.
    if (HasAny(name, kIce)) return ArtKind::Ice;
    if (HasAny(name, kGlow)) return ArtKind::Glow;
    if (HasAny(name, kCrystal)) return ArtKind::Crystal;
    if (HasAny(name, kRock)) return ArtKind::Rock;
    if (Has(name, "chest")) return ArtKind::Chest;
    if (HasAny(name, kGun)) return ArtKind::Gun;
    if (Has(name, "check") || Has(name, "tick")) return ArtKind::Check;
    if (Has(name, "arrow")) return ArtKind::Arrow;
    // Ring is tested before disc so that "circle_outline" comes out hollow.
    if (HasAny(name, kRing)) return ArtKind::Ring;
    // Disc is tested before panel so that "slider_handle" is round although "slider" is a panel
    // word.
    if (HasAny(name, kDisc)) return ArtKind::Disc;
    if (HasAny(name, kPanel)) return ArtKind::Panel;
    return forUi ? ArtKind::Square : ArtKind::Panel;
}

// These kinds are white throughout and carry their shape in alpha as soft light. A new kind of
// that sort has to be listed here as well.
bool IsAdditive(ArtKind kind) {
    return kind == ArtKind::Glow || kind == ArtKind::Flare || kind == ArtKind::Star || kind == ArtKind::Nebula ||
           kind == ArtKind::Beam;
}

std::string_view ArtKindName(ArtKind kind) {
    // Indexed by the enum's value, so the names must follow its order. A missing name would still
    // compile and leave an empty string at the end.
    static constexpr std::array<std::string_view, static_cast<std::size_t>(ArtKind::Count)> kNames{
        "square", "panel", "disc", "ring", "glow", "flare", "star", "nebula",
        "beam", "rock", "ice", "crystal", "gun", "check", "arrow", "chest"};
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view{"square"};
}

}  // namespace rb::sdl
