#include "platform/raster/cpu_raster.h"

// Spans: for each pixel row a triangle covers, the three edges bound the run of pixel centres
// inside it; the attributes (texture coordinates, and the colour when it varies) are planes over
// the triangle, stepped once per pixel. A shared edge is computed from its endpoints in one
// fixed order by both of its triangles, so its crossing is bit-for-bit the same for both and
// each pixel goes to exactly one of them (no seams, no double blending).
#include <algorithm>
#include <cmath>
#include <cstring>

namespace rb::sdl {
namespace {

// a * b / 255, rounded, for bytes.
inline uint32_t Mul8(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

template <RasterBlend kBlend>
inline void Put(uint32_t& d, uint32_t sr, uint32_t sg, uint32_t sb, uint32_t sa) {
    if constexpr (kBlend == RasterBlend::None) {
        d = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
    } else if constexpr (kBlend == RasterBlend::Add) {
        if (sa == 0) return;
        const uint32_t a = sa + (sa >> 7);
        // Red and blue in one word; a lane that passed 255 is filled back to 255.
        uint32_t rb = (d & 0x00FF00FFu) + (((((sr << 16) | sb) * a) >> 8) & 0x00FF00FFu);
        const uint32_t carry = rb & 0x01000100u;
        rb = (rb | (carry - (carry >> 8))) & 0x00FF00FFu;
        const uint32_t g = std::min<uint32_t>(255, ((d >> 8) & 0xFFu) + ((sg * a) >> 8));
        d = 0xFF000000u | rb | (g << 8);
    } else {
        if (sa == 0) return;
        if (sa == 255) {
            d = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
            return;
        }
        // Red and blue side by side in one word, one multiply for both (weights out of 256).
        const uint32_t a = sa + (sa >> 7), ia = 256 - a;
        const uint32_t rb = ((((sr << 16) | sb) * a + (d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
        const uint32_t g = ((sg * a + ((d >> 8) & 0xFFu) * ia) >> 8) & 0xFFu;
        d = 0xFF000000u | rb | (g << 8);
    }
}

struct Plane {
    float dx = 0, dy = 0, at0 = 0;  // value = at0 + dx * (x - x0) + dy * (y - y0)
};

struct Edge {
    float A = 0, B = 0, ax = 0, ay = 0;  // E(x, y) = B * (y - ay) - A * (x - ax), from the ordered endpoints
    float dxdy = 0;                      // B / A: how far the edge moves across per row
    bool flipped = false;                // the triangle runs this edge backwards
};

Edge MakeEdge(const RasterVertex& p, const RasterVertex& q) {
    // Endpoints in a fixed order (by y, then x), so both triangles of an edge compute the same.
    const bool swap = q.y < p.y || (q.y == p.y && q.x < p.x);
    const RasterVertex& a = swap ? q : p;
    const RasterVertex& b = swap ? p : q;
    Edge e;
    e.A = b.y - a.y;
    e.B = b.x - a.x;
    e.ax = a.x;
    e.ay = a.y;
    e.dxdy = e.A != 0 ? e.B / e.A : 0;
    e.flipped = swap;
    return e;
}

// One row of a triangle: pixels x0 <= x < x1, the texture position in 16.16 fixed point and
// the colour (when it varies) at x0, with their steps per pixel.
struct Span {
    uint32_t* row = nullptr;
    int x0 = 0, x1 = 0;
    float u = 0, v = 0, du = 0, dv = 0;
    float c[4] = {}, dc[4] = {};
};

template <bool kTextured, bool kFlat, RasterBlend kBlend>
void SpanLoop(const Span& s, const RasterImage* img, uint32_t fr, uint32_t fg, uint32_t fb, uint32_t fa) {
    // Every value runs linearly along the span, so clamping its two ends (and stepping evenly
    // between them) keeps every pixel in range without a test per pixel.
    const int n = s.x1 - s.x0;
    const double perStep = n > 1 ? 1.0 / static_cast<double>(n - 1) : 0.0;
    auto fixedRun = [n, perStep](float start, float step, int32_t hi, int32_t& value, int32_t& delta) {
        const int64_t lo = 0, top = (static_cast<int64_t>(hi) << 16) + 0xFFFF;
        const int64_t a = std::clamp<int64_t>(static_cast<int64_t>(start * 65536.0f), lo, top);
        const int64_t b = std::clamp<int64_t>(static_cast<int64_t>((start + step * static_cast<float>(n - 1)) * 65536.0f), lo, top);
        value = static_cast<int32_t>(a);
        // (b - a) / (n - 1) without a 64-bit division per value and row: by the reciprocal, then
        // one unit towards a, so that n - 1 steps never pass b.
        int64_t d = static_cast<int64_t>(static_cast<double>(b - a) * perStep);
        d -= (d > 0) - (d < 0);
        delta = static_cast<int32_t>(d);
    };
    int32_t u = 0, v = 0, du = 0, dv = 0;
    if constexpr (kTextured) {
        fixedRun(s.u, s.du, img->width - 1, u, du);
        fixedRun(s.v, s.dv, img->height - 1, v, dv);
    }
    int32_t c[4] = {}, dc[4] = {};
    if constexpr (!kFlat)
        for (int k = 0; k < 4; ++k) fixedRun(s.c[k], s.dc[k], 255, c[k], dc[k]);
    // Locals, not members: the pixel stores could alias anything reached through a pointer.
    uint32_t* const row = s.row;
    const uint32_t* const pixels = kTextured ? img->pixels : nullptr;
    const int32_t pitch = kTextured ? img->width : 0;
    const int end = s.x1;
    for (int x = s.x0; x < end; ++x) {
        uint32_t r = fr, g = fg, b = fb, a = fa;
        if constexpr (!kFlat) {
            r = static_cast<uint32_t>(c[0] >> 16);
            g = static_cast<uint32_t>(c[1] >> 16);
            b = static_cast<uint32_t>(c[2] >> 16);
            a = static_cast<uint32_t>(c[3] >> 16);
            for (int k = 0; k < 4; ++k) c[k] += dc[k];
        }
        if constexpr (kTextured) {
            const int32_t tx = u >> 16, ty = v >> 16;
            u += du;
            v += dv;
            const uint32_t texel = pixels[ty * pitch + tx];
            a = Mul8(a, texel >> 24);
            if (a == 0) continue;
            const uint32_t tr = (texel >> 16) & 0xFF, tg = (texel >> 8) & 0xFF, tb = texel & 0xFF;
            if (tr == tg && tg == tb) {
                // A grey texel (nearly all of the art): one multiply tints red and blue together.
                const uint32_t l = tr + (tr >> 7);
                const uint32_t rb = ((((r << 16) | b) * l) >> 8) & 0x00FF00FFu;
                r = rb >> 16;
                b = rb & 0xFF;
                g = (g * l) >> 8;
            } else {
                r = Mul8(r, tr);
                g = Mul8(g, tg);
                b = Mul8(b, tb);
            }
        }
        Put<kBlend>(row[x], r, g, b, a);
    }
}

template <bool kTextured, bool kFlat>
void SpanBlend(const Span& s, const RasterImage* img, const RasterVertex& c, RasterBlend blend) {
    switch (blend) {
        case RasterBlend::None: SpanLoop<kTextured, kFlat, RasterBlend::None>(s, img, c.r, c.g, c.b, c.a); return;
        case RasterBlend::Add: SpanLoop<kTextured, kFlat, RasterBlend::Add>(s, img, c.r, c.g, c.b, c.a); return;
        case RasterBlend::Blend: SpanLoop<kTextured, kFlat, RasterBlend::Blend>(s, img, c.r, c.g, c.b, c.a); return;
    }
}

void DrawSpan(const Span& s, const RasterImage* img, bool flat, const RasterVertex& c, RasterBlend blend) {
    if (img) {
        if (flat) SpanBlend<true, true>(s, img, c, blend);
        else SpanBlend<true, false>(s, img, c, blend);
    } else {
        if (flat) SpanBlend<false, true>(s, img, c, blend);
        else SpanBlend<false, false>(s, img, c, blend);
    }
}

void Triangle(const RasterTarget& t, const RasterImage* img, RasterBlend blend, RasterVertex v0, RasterVertex v1,
              RasterVertex v2) {
    float area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
    if (!(std::fabs(area) > 1e-6f)) return;
    if (area < 0) {
        std::swap(v1, v2);
        area = -area;
    }
    const float minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
    const int y0 = std::max(t.clipY0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int y1 = std::min(t.clipY1, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (y0 >= y1) return;

    auto plane = [&](float q0, float q1, float q2) {
        Plane p;
        p.dx = ((q1 - q0) * (v2.y - v0.y) - (q2 - q0) * (v1.y - v0.y)) / area;
        p.dy = ((q2 - q0) * (v1.x - v0.x) - (q1 - q0) * (v2.x - v0.x)) / area;
        p.at0 = q0;
        return p;
    };
    const bool textured = img && img->pixels && img->width > 0 && img->height > 0;
    const bool flat = v0.r == v1.r && v0.r == v2.r && v0.g == v1.g && v0.g == v2.g && v0.b == v1.b && v0.b == v2.b &&
                      v0.a == v1.a && v0.a == v2.a;
    Plane pu, pv, pr, pg, pb, pa;
    if (textured) {
        pu = plane(v0.u * static_cast<float>(img->width), v1.u * static_cast<float>(img->width), v2.u * static_cast<float>(img->width));
        pv = plane(v0.v * static_cast<float>(img->height), v1.v * static_cast<float>(img->height), v2.v * static_cast<float>(img->height));
    }
    if (!flat) {
        pr = plane(v0.r, v1.r, v2.r);
        pg = plane(v0.g, v1.g, v2.g);
        pb = plane(v0.b, v1.b, v2.b);
        pa = plane(v0.a, v1.a, v2.a);
    }
    // Counter-clockwise in this y-down space, the inside is where every edge function of the
    // triangle's own direction is >= 0; an edge stored backwards flips its sign.
    const Edge edges[3] = {MakeEdge(v0, v1), MakeEdge(v1, v2), MakeEdge(v2, v0)};
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = -1e30f, right = 1e30f;
        bool empty = false;
        for (const Edge& e : edges) {
            // Stored form: E = B * (y - ay) - A * (x - ax); the triangle's own is s * E.
            const float s = e.flipped ? -1.0f : 1.0f;
            const float slope = -s * e.A;  // coefficient of x
            if (slope == 0) {
                // A horizontal edge: the whole row is in or out; on the edge itself only one of
                // the two triangles takes it.
                const float k = s * e.B * (yc - e.ay);
                if (k < 0 || (k == 0 && s < 0)) empty = true;
                continue;
            }
            // Where E = 0 on this row. It depends on the stored edge only, so the two triangles
            // of a shared edge get the same bits.
            const float cross = e.ax + e.dxdy * (yc - e.ay);
            if (slope > 0) left = std::max(left, cross);
            else right = std::min(right, cross);
        }
        if (empty) continue;
        const int x0 = std::max(t.clipX0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(t.clipX1, static_cast<int>(std::ceil(right - 0.5f)));
        if (x0 >= x1) continue;
        uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        const float fx = static_cast<float>(x0) + 0.5f - v0.x, fy = yc - v0.y;
        Span span;
        span.row = row;
        span.x0 = x0;
        span.x1 = x1;
        span.u = pu.at0 + pu.dx * fx + pu.dy * fy;
        span.v = pv.at0 + pv.dx * fx + pv.dy * fy;
        span.du = pu.dx;
        span.dv = pv.dx;
        if (!flat) {
            span.c[0] = pr.at0 + pr.dx * fx + pr.dy * fy, span.dc[0] = pr.dx;
            span.c[1] = pg.at0 + pg.dx * fx + pg.dy * fy, span.dc[1] = pg.dx;
            span.c[2] = pb.at0 + pb.dx * fx + pb.dy * fy, span.dc[2] = pb.dx;
            span.c[3] = pa.at0 + pa.dx * fx + pa.dy * fy, span.dc[3] = pa.dx;
        }
        DrawSpan(span, textured ? img : nullptr, flat, v0, blend);
    }
}

}  // namespace

void RasterTriangles(const RasterTarget& target, const RasterImage* image, RasterBlend blend, const RasterVertex* vertices,
                     int vertexCount, const int* indices, int indexCount) {
    if (!indices) {
        for (int i = 0; i + 2 < vertexCount; i += 3) Triangle(target, image, blend, vertices[i], vertices[i + 1], vertices[i + 2]);
        return;
    }
    for (int i = 0; i + 2 < indexCount; i += 3)
        Triangle(target, image, blend, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
}

void RasterFillRect(const RasterTarget& t, float fx0, float fy0, float fx1, float fy1, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a) {
    const int x0 = std::max(t.clipX0, static_cast<int>(std::ceil(fx0 - 0.5f)));
    const int x1 = std::min(t.clipX1, static_cast<int>(std::ceil(fx1 - 0.5f)));
    const int y0 = std::max(t.clipY0, static_cast<int>(std::ceil(fy0 - 0.5f)));
    const int y1 = std::min(t.clipY1, static_cast<int>(std::ceil(fy1 - 0.5f)));
    if (a == 0 || x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitch;
        if (a == 255) {
            std::fill(row + x0, row + x1, PackArgb(r, g, b, 255));
            continue;
        }
        for (int x = x0; x < x1; ++x) Put<RasterBlend::Blend>(row[x], r, g, b, a);
    }
}

void RasterCopy(const RasterTarget& t, const RasterImage& img, int x, int y) {
    const int x0 = std::max(t.clipX0, x), x1 = std::min(t.clipX1, x + img.width);
    const int y0 = std::max(t.clipY0, y), y1 = std::min(t.clipY1, y + img.height);
    if (x0 >= x1) return;
    for (int row = y0; row < y1; ++row)
        std::memcpy(t.pixels + static_cast<std::ptrdiff_t>(row) * t.pitch + x0,
                    img.pixels + static_cast<std::ptrdiff_t>(row - y) * img.width + (x0 - x),
                    static_cast<std::size_t>(x1 - x0) * 4);
}

}  // namespace rb::sdl
