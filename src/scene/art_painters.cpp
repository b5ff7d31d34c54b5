#include "scene/art_painters.h"

// Each picture is a small field function evaluated per pixel: a signed distance (in pixels) for
// the outline, so edges come out anti-aliased at any size, and a shade for the inside.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/art/art_pixels.h"

namespace rb::game::art_painters {

using sdl::Pixmap;
using sdl::art::Blank;
using sdl::art::Clamp;
using sdl::art::Clamp01f;
using sdl::art::Cover;
using sdl::art::Each;
using sdl::art::Fbm;
using sdl::art::Hash01;
using sdl::art::Put;
using sdl::art::PutGrey;
using sdl::art::RoundedBox;
using sdl::art::Segment;
using sdl::art::Smooth;

Pixmap MakeBeam() {
    // 32 across the beam, 16 along it; constant along its length so tiles join seamlessly.
    Pixmap p = Blank(32, 16);
    Each(p, [&](int x, int y, float, float, float u, float) {
        const float d = std::fabs(u);
        const float glow = std::pow(Clamp01f(1 - d), 2.0f) * 0.75f;
        const float core = Smooth(0.34f, 0.12f, d);
        PutGrey(p, x, y, 1, std::max(glow, core));
    });
    return p;
}

Pixmap MakeRock() {
    Pixmap p = Blank(128, 128);
    struct Crater { float x, y, r; };
    std::array<Crater, 9> craters{};
    for (uint32_t i = 0; i < craters.size(); ++i)
        craters[i] = {Hash01(static_cast<int>(i), 1, 7) * 128, Hash01(static_cast<int>(i), 2, 7) * 128,
                      6 + Hash01(static_cast<int>(i), 3, 7) * 14};
    Each(p, [&](int x, int y, float px, float py, float u, float v) {
        const float grain = Fbm(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 5, 3);
        float shade = 0.58f + 0.42f * grain;
        for (const Crater& c : craters) {
            const float dx = px - c.x, dy = py - c.y;
            const float d = std::hypot(dx, dy) / c.r;
            if (d > 1.25f) continue;
            // Dark bowl, a rim lit from the top-left, a shadowed rim at the bottom-right.
            const float bowl = Smooth(1.0f, 0.6f, d);
            const float rim = Smooth(0.8f, 1.0f, d) * Smooth(1.25f, 1.0f, d);
            const float light = (-dx + dy) / (c.r * 1.414f);
            shade = shade * (1 - 0.25f * bowl) + rim * 0.18f * light;
        }
        PutGrey(p, x, y, shade, 1);
    });
    return p;
}

Pixmap MakeIce() {
    Pixmap p = Blank(128, 128);  // large: it covers a whole meteor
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
            if (d < best) { second = best; best = d; cell = i; }
            else if (d < second) second = d;
        }
        const float crack = Smooth(0.06f, 0.0f, second - best);
        const float facet = 0.78f + 0.22f * Hash01(cell, 9, 17);
        const float edge = Smooth(1.0f, 0.82f, std::hypot(u, v));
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
        const float sd = std::min({dome * 26.0f, barrel, muzzle});
        if (py < 2) { PutGrey(p, x, y, 0, 0); return; }
        // Cylinder shading across the barrel, a softer sheen on the dome.
        const float across = std::cos(Clamp(u * 1.9f + 0.25f, -1.57f, 1.57f));
        float shade = std::min(barrel, muzzle) < dome * 26.0f ? 0.45f + 0.55f * across : 0.5f + 0.4f * across;
        shade += 0.12f * Smooth(-2.5f, -0.5f, sd);
        PutGrey(p, x, y, shade, Cover(sd));
    });
    return p;
}

Pixmap MakeCheck() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        const float d = std::min(Segment(px, py, 12, 34, 26, 18), Segment(px, py, 26, 18, 52, 48));
        PutGrey(p, x, y, 1, Cover(d - 5));
    });
    return p;
}

Pixmap MakeArrow() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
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
        const bool band = std::fabs(px - 32) < 4 || std::fabs(py - 35) < 2;
        const float shade = band ? 1.0f : (lid < body ? 0.8f : 0.68f);
        PutGrey(p, x, y, shade + 0.1f * Smooth(-2.5f, -0.5f, sd), Cover(sd));
    });
    return p;
}

Pixmap MakeHand() {
    // A hand pointing up: a palm, the raised index finger, three folded fingers and the thumb,
    // with a dark line where the parts meet so the fingers read apart.
    Pixmap p = Blank(64, 80);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        const float palm = RoundedBox(px - 13, py - 4, 38, 38, 11);
        const float index = Segment(px, py, 22, 36, 22, 72) - 6.5f;
        const float middle = Segment(px, py, 31, 36, 31, 46) - 6.0f;
        const float ring = Segment(px, py, 39.5f, 35, 39.5f, 44) - 5.5f;
        const float little = Segment(px, py, 47, 31, 47, 38) - 4.5f;
        const float thumb = Segment(px, py, 14, 18, 5, 33) - 5.5f;
        const float parts[] = {palm, index, middle, ring, little, thumb};
        float sd = parts[0];
        for (float d : parts) sd = std::min(sd, d);
        // Inside: a seam wherever a part's own edge runs through the hand.
        float seam = 0;
        for (float d : parts) seam = std::max(seam, 1 - Smooth(0.0f, 1.6f, std::fabs(d)));
        if (sd > -1.5f) seam = 0;
        const float rim = Smooth(-3.0f, -1.0f, sd);
        PutGrey(p, x, y, (0.95f - 0.45f * seam) * (1 - 0.4f * rim), Cover(sd));
    });
    return p;
}

Pixmap MakeGear() {
    // Eight square teeth round a ring with a hole.
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        const float dx = px - 32, dy = py - 32;
        const float d = std::hypot(dx, dy);
        const float tooth = Smooth(-0.15f, 0.15f, std::cos(8 * std::atan2(dy, dx)));
        const float outer = d - (22 + 8 * tooth);
        const float hole = 9 - d;
        const float sd = std::max(outer, hole);
        PutGrey(p, x, y, 1 - 0.15f * Smooth(-3.0f, -0.5f, sd), Cover(sd));
    });
    return p;
}

}  // namespace rb::game::art_painters
