#include "platform/draw/world_drawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/draw/world_art.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/visibility_system.h"

namespace rb::sdl {
namespace {

constexpr int kMaxTiles = 64;           // per axis; a runaway tiling draws stretched instead
constexpr float kSliceUv = static_cast<float>(kPanelBorderPixels) / 64.0f;

Vec2 Apply(const Affine2& m, Vec2 p) { return m.Apply(Vec3{p.x, p.y}).xy(); }
Color Mul(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

bool WorldDrawer::WorldToOutput(const Letterbox& lb, Affine2& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec3 c = cam->gameObject().position();
    const Vec2 h = cam->HalfExtents();
    const float w = lb.referenceWidth * lb.scale, ht = lb.referenceHeight * lb.scale;
    const float kx = w / (2 * h.x), ky = ht / (2 * h.y);
    out = Affine2{kx, 0, 0, -ky, lb.offsetX + w * 0.5f - kx * c.x, lb.offsetY + ht * 0.5f + ky * c.y, 0};
    return true;
}

void WorldDrawer::Draw(DrawContext& ctx) {
    drawn_ = 0;
    Affine2 toOutput;
    if (!WorldToOutput(ctx.letterbox, toOutput)) return;
    const auto& list = VisibilitySystem::Get().DrawList();
    for (const Renderer* r : list) {
        switch (r->kind()) {
            case RendererKind::Sprite: DrawSprite(ctx, static_cast<const SpriteRenderer&>(*r), toOutput); break;
            case RendererKind::Shape: DrawShape(ctx, static_cast<const ShapeRenderer&>(*r), toOutput); break;
            case RendererKind::Particles: DrawParticles(ctx, static_cast<const ParticleSystem&>(*r), toOutput); break;
        }
        ++drawn_;
    }
}

void WorldDrawer::DrawSprite(DrawContext& ctx, const SpriteRenderer& r, const Affine2& toOutput) {
    const Color color = r.color();
    if (color.a <= 0) return;
    const SpriteId id = r.sprite();
    const ArtKind kind = id.IsNone() ? ArtKind::Square : lookup_.Get(id);
    const AtlasRegion& reg = ctx.Region(kind);
    ctx.UseArt(kind);
    const Affine2 m = toOutput * r.worldMatrix();
    const Vec2 lo = r.localMin(), hi = r.localMax();
    // Flipping swaps the picture's ends inside the same rectangle.
    const Vec2 t0{r.flipX() ? 1.0f : 0.0f, r.flipY() ? 1.0f : 0.0f};
    const Vec2 t1{1 - t0.x, 1 - t0.y};

    if (const SpriteLayout layout = WorldArt::SpriteLayoutOf(kind)) {
        layout(SpriteQuad{ctx, m, reg, lo, hi, t0, t1, color});
        return;
    }

    switch (r.drawMode()) {
        case SpriteDrawMode::Simple: LocalQuad(ctx, m, reg, lo, hi, t0, t1, color); return;
        case SpriteDrawMode::Sliced: {
            const float b = std::min({r.sliceBorder(), (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
            if (b <= 0) { LocalQuad(ctx, m, reg, lo, hi, t0, t1, color); return; }
            const float xs[4] = {lo.x, lo.x + b, hi.x - b, hi.x}, ys[4] = {lo.y, lo.y + b, hi.y - b, hi.y};
            const float ts[4] = {0, kSliceUv, 1 - kSliceUv, 1};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    LocalQuad(ctx, m, reg, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {ts[i], ts[j]}, {ts[i + 1], ts[j + 1]}, color);
            return;
        }
        case SpriteDrawMode::Tiled: {
            const Vec3 s = r.gameObject().lossyScale();
            const Vec2 tile = r.tileSize();
            const float stepX = tile.x > 0 && s.x != 0 ? tile.x / std::fabs(s.x) : hi.x - lo.x;
            const float stepY = tile.y > 0 && s.y != 0 ? tile.y / std::fabs(s.y) : hi.y - lo.y;
            const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / stepX - 1e-4f));
            const int ny = static_cast<int>(std::ceil((hi.y - lo.y) / stepY - 1e-4f));
            if (nx < 1 || ny < 1 || nx > kMaxTiles || ny > kMaxTiles) { LocalQuad(ctx, m, reg, lo, hi, t0, t1, color); return; }
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const Vec2 a{lo.x + stepX * static_cast<float>(i), lo.y + stepY * static_cast<float>(j)};
                    const Vec2 b{std::min(a.x + stepX, hi.x), std::min(a.y + stepY, hi.y)};
                    LocalQuad(ctx, m, reg, a, b, {0, 0}, {(b.x - a.x) / stepX, (b.y - a.y) / stepY}, color);
                }
            return;
        }
    }
}

void WorldDrawer::DrawShape(DrawContext& ctx, const ShapeRenderer& r, const Affine2& toOutput) {
    const auto verts = r.vertices();
    if (verts.size() < 3) return;
    const Color fill = r.color();
    if (fill.a <= 0) return;
    const Affine2 m = toOutput * r.worldMatrix();

    // Smooth the outline: three points per edge on a closed Catmull-Rom curve through the
    // corners, so an outline of 10 corners reads as a lumpy stone, not a polygon. Not on a software
    // renderer, whose cost grows with the triangles' boxes: there the corners are the outline.
    std::array<Vec2, ShapeRenderer::kMaxVertices * 3> outline;
    const std::size_t n = verts.size();
    const int per = n <= 16 && !ctx.software ? 3 : 1;
    std::size_t count = 0;
    float radius = 0, minR = 1e30f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p0 = verts[(i + n - 1) % n], p1 = verts[i], p2 = verts[(i + 1) % n], p3 = verts[(i + 2) % n];
        for (int k = 0; k < per; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(per), t2 = t * t, t3 = t2 * t;
            const Vec2 q = (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
            outline[count++] = q;
        }
        radius = std::max(radius, p1.Length());
        minR = std::min(minR, p1.Length());
    }
    if (radius <= 0) return;
    // A picture the shape names covers the outline evenly; without one, a regular outline is
    // smooth and an irregular one shows the outline grain, if the game set one (world_art.h).
    const SpriteId picture = r.sprite();
    const bool pictured = !picture.IsNone();
    ArtKind grain = ArtKind::Disc;
    const bool grained = !pictured && minR < radius * 0.97f && WorldArt::OutlineGrain(grain);
    const ArtKind kind = pictured ? lookup_.Get(picture) : (grained ? grain : ArtKind::Disc);
    const AtlasRegion& reg = ctx.Region(kind);
    ctx.UseArt(kind);
    auto uvOf = [&](Vec2 local) {
        if (pictured) return RegionUv(reg, 0.5f + local.x / (2.0f * radius), 0.5f + local.y / (2.0f * radius));
        return grained ? RegionUv(reg, 0.5f + local.x / (2.2f * radius), 0.5f + local.y / (2.2f * radius))
                     : RegionUv(reg, 0.5f, 0.5f);
    };

    // Fill: a fan from a lit centre (offset towards the top-left) to a darker rim.
    GeometryBatch& b = *ctx.batch;
    // SDL's software rasteriser is more than twice as slow with colours that vary across a
    // triangle, so there the fill and its band are one colour each (the grain still shows).
    const bool shade = !ctx.software && !pictured;
    const Vec2 litCentre{-radius * 0.18f, radius * 0.18f};
    const Color lit = Mul(fill, shade ? 1.18f : 0.95f), rim = Mul(fill, shade ? 0.62f : 0.95f);
    const int centre = b.Vertex(Apply(m, litCentre), lit, uvOf(litCentre));
    const int first = b.Vertex(Apply(m, outline[0]), rim, uvOf(outline[0]));
    int prev = first;
    for (std::size_t i = 1; i < count; ++i) {
        const int v = b.Vertex(Apply(m, outline[i]), rim, uvOf(outline[i]));
        b.Triangle(centre, prev, v);
        prev = v;
    }
    b.Triangle(centre, prev, first);

    // Ring: a band along the inside of the outline, bright on its inner edge (a bevel).
    const float w = r.ringWidth();
    const Color ring = r.ringColor();
    if (w <= 0 || ring.a <= 0) return;
    const Color outer = Mul(ring, shade ? 0.72f : 0.95f), inner = Mul(ring, shade ? 1.15f : 0.95f);
    int firstOut = -1, firstIn = -1, prevOut = -1, prevIn = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 o = outline[i];
        const float len = o.Length();
        const Vec2 in = len > w ? o * ((len - w) / len) : Vec2{};
        const int vo = b.Vertex(Apply(m, o), outer, uvOf(o));
        const int vi = b.Vertex(Apply(m, in), inner, uvOf(in));
        if (i == 0) {
            firstOut = vo;
            firstIn = vi;
        } else {
            b.Triangle(prevOut, vo, vi);
            b.Triangle(prevOut, vi, prevIn);
        }
        prevOut = vo;
        prevIn = vi;
    }
    b.Triangle(prevOut, firstOut, firstIn);
    b.Triangle(prevOut, firstIn, prevIn);
}

void WorldDrawer::DrawParticles(DrawContext& ctx, const ParticleSystem& r, const Affine2& toOutput) {
    const auto particles = r.particles();
    if (particles.empty()) return;
    const Color tint = r.color();
    const SpriteId id = r.settings().sprite;
    const ArtKind kind = id.IsNone() ? ArtKind::Glow : lookup_.Get(id);
    const AtlasRegion& reg = ctx.Region(kind);
    ctx.UseArt(kind);
    const bool local = r.settings().simulationSpace == SimulationSpace::Local;
    const Affine2& emitter = r.worldMatrix();
    // Output pixels per world unit on each axis (the camera does not rotate).
    const float kx = std::fabs(toOutput.a), ky = std::fabs(toOutput.d);
    const Vec2 uv[4] = {RegionUv(reg, 0, 0), RegionUv(reg, 1, 0), RegionUv(reg, 1, 1), RegionUv(reg, 0, 1)};
    for (const Particle& p : particles) {
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        if (c.a <= 0 || p.size <= 0) continue;
        const Vec3 world = local ? emitter.Apply(p.position) : p.position;
        const Vec2 o = Apply(toOutput, world.xy());
        const float half = p.size * 0.5f;
        const float rad = p.rotation * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        // Corners of the rotated square; y flips on screen, so the angle turns the other way.
        const Vec2 ax{cs * half * kx, -sn * half * ky}, ay{-sn * half * kx, -cs * half * ky};
        const Vec2 q[4] = {o - ax + ay * -1.0f, o + ax - ay, o + ax + ay, o - ax + ay};
        ctx.batch->Quad(q, uv, c);
    }
}

}  // namespace rb::sdl
