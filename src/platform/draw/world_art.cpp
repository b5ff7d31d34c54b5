/*
 * Holds the layouts and the outline grain in one process-wide table, and turns local rectangles
 * into textured quads. LongQuad hands its pieces to LocalQuad, which adds them to the batch.
 * Neither selects a texture, so the caller does that first (DrawContext::UseArt).
 */
#include "platform/draw/world_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rb::sdl {
namespace {

struct Table {
    std::array<SpriteLayout, kMaxArtKinds> layouts{};
    ArtKind grain = ArtKind::Disc;
    bool hasGrain = false;
};

// Built on first use, so setters also work during static initialisation.
Table& TheTable() {
    static Table table;
    return table;
}

Vec2 Apply(const Affine2& m, Vec2 p) { return m.Apply(Vec3{p.x, p.y}).xy(); }

}  // namespace

namespace WorldArt {

void SetSpriteLayout(ArtKind kind, SpriteLayout layout) {
    const auto i = static_cast<std::size_t>(kind);
    if (i < kMaxArtKinds) TheTable().layouts[i] = layout;
}

SpriteLayout SpriteLayoutOf(ArtKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kMaxArtKinds ? TheTable().layouts[i] : nullptr;
}

void SetOutlineGrain(ArtKind kind) {
    TheTable().grain = kind;
    TheTable().hasGrain = true;
}

void ClearOutlineGrain() { TheTable().hasGrain = false; }

// On false `kind` is left as it was, so the caller's default stands.
bool OutlineGrain(ArtKind& kind) {
    if (!TheTable().hasGrain) return false;
    kind = TheTable().grain;
    return true;
}

}  // namespace WorldArt

void LocalQuad(DrawContext& ctx, const Affine2& m, const AtlasRegion& reg, Vec2 lo, Vec2 hi, Vec2 t0, Vec2 t1,
               Color color, bool swapUv) {
    // Corners and texture points go round the rectangle in the same order; changing one alone
    // would twist the picture.
    const Vec2 p[4] = {Apply(m, lo), Apply(m, {hi.x, lo.y}), Apply(m, hi), Apply(m, {lo.x, hi.y})};
    const Vec2 t[4] = {t0, {t1.x, t0.y}, t1, {t0.x, t1.y}};
    Vec2 uv[4];
    for (int i = 0; i < 4; ++i) uv[i] = swapUv ? RegionUv(reg, t[i].y, t[i].x) : RegionUv(reg, t[i].x, t[i].y);
    ctx.batch->Quad(p, uv, color);
}

void LongQuad(DrawContext& ctx, const Affine2& m, const AtlasRegion& reg, Vec2 lo, Vec2 hi, Vec2 t0, Vec2 t1, Color color,
              bool alongX) {
    const float lenPx = alongX ? AxisLength(m.a, m.b) * (hi.x - lo.x) : AxisLength(m.c, m.d) * (hi.y - lo.y);
    const float widthPx = alongX ? AxisLength(m.c, m.d) * (hi.y - lo.y) : AxisLength(m.a, m.b) * (hi.x - lo.x);
    // Off-axis terms below a thousandth of the scale count as unrotated: the bounding box is tight
    // already, so one piece will do.
    const bool upright = std::fabs(m.b) < 1e-3f * std::fabs(m.a) && std::fabs(m.c) < 1e-3f * std::fabs(m.d);
    // Pieces are at most 2.5 widths long before the cap: 200 by 10 pixels at an angle gives 200 /
    // 25 = 8. The width test also avoids dividing by zero.
    int pieces = upright || widthPx <= 0 ? 1 : static_cast<int>(std::ceil(lenPx / (widthPx * 2.5f)));
    pieces = std::clamp(pieces, 1, 24);
    for (int i = 0; i < pieces; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(pieces), b = static_cast<float>(i + 1) / static_cast<float>(pieces);
        const Vec2 pLo = alongX ? Vec2{Lerp(lo.x, hi.x, a), lo.y} : Vec2{lo.x, Lerp(lo.y, hi.y, a)};
        const Vec2 pHi = alongX ? Vec2{Lerp(lo.x, hi.x, b), hi.y} : Vec2{hi.x, Lerp(lo.y, hi.y, b)};
        // Each piece gets the full t0..t1, and the picture's y runs along the length either way.
        LocalQuad(ctx, m, reg, pLo, pHi, t0, t1, color, alongX);
    }
}

}  // namespace rb::sdl
