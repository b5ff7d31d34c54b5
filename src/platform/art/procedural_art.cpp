#include "platform/art/procedural_art.h"

// Each picture is a small field function evaluated per pixel: a signed distance (in pixels) for
// the outline, so edges come out anti-aliased at any size, and a shade for the inside. Shapes are
// white or grey so that tints colour them; grey shading multiplies into the tint as light.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "platform/art/art_kinds.h"
#include "platform/art/art_pixels.h"

namespace rb::sdl {
namespace {

using namespace art;

Pixmap MakePanel() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float v) {
        const float sd = RoundedBox(px, py, 64, 64, 20);
        // A flat body (kPanelBodyShade, so a panel's middle can be filled as a plain rectangle)
        // with a thin bright rim just inside the edge, lighter along the top.
        const float rim = Smooth(-4.0f, -1.5f, sd) * (0.5f + 0.5f * Smooth(-0.2f, 0.6f, v));
        PutGrey(p, x, y, kPanelBodyShade + (1 - kPanelBodyShade) * rim, Cover(sd));
    });
    return p;
}

Pixmap MakeDisc() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float u, float v) {
        const float sd = std::hypot(px - 32, py - 32) - 31;
        const float shade = 1.0f - 0.16f * Clamp01f(std::hypot(u + 0.3f, v - 0.35f) * 0.8f);
        PutGrey(p, x, y, shade, Cover(sd));
    });
    return p;
}

Pixmap MakeRing() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float px, float py, float, float) {
        const float d = std::hypot(px - 32, py - 32);
        PutGrey(p, x, y, 1, Cover(d - 31) * Cover(23 - d));
    });
    return p;
}

Pixmap MakeGlow() {
    Pixmap p = Blank(64, 64);
    Each(p, [&](int x, int y, float, float, float u, float v) {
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
        PutGrey(p, x, y, 1, Smooth(0.3f, 0.8f, n) * mask * 0.9f);
    });
    return p;
}

Pixmap MakeSquare() {
    Pixmap p = Blank(8, 8);
    std::fill(p.rgba.begin(), p.rgba.end(), uint8_t{255});
    return p;
}

// The engine's generic shapes; the game paints its own pictures and adds them to the table.
constexpr ArtKindDef kEngineKinds[] = {
    {"square", MakeSquare, false}, {"panel", MakePanel, false}, {"disc", MakeDisc, false},
    {"ring", MakeRing, false},     {"glow", MakeGlow, true},    {"flare", MakeFlare, true},
    {"star", MakeStar, true},      {"nebula", MakeNebula, true},
};
static_assert(std::size(kEngineKinds) == static_cast<std::size_t>(ArtKind::FirstGameKind));

}  // namespace

std::span<const ArtKindDef> EngineArtKinds() { return kEngineKinds; }

}  // namespace rb::sdl
