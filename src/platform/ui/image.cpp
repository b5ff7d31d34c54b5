#include "platform/ui/image.h"

#include <cmath>

namespace rb {
namespace {

// A point of the unit square's border [-1, 1]^2 in direction `deg`.
Vec2 SquareEdge(float deg) {
    const float r = deg * kDeg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    const float m = std::fabs(c) > std::fabs(s) ? std::fabs(c) : std::fabs(s);
    return {c / m, s / m};
}

int Quad(const Rect& r, Vec2 uvMin, Vec2 uvMax, Vec2 pos[], Vec2 uv[]) {
    const Vec2 u[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    for (int i = 0; i < 4; ++i) {
        uv[i] = u[i];
        pos[i] = {r.x + u[i].x * r.width, r.y + u[i].y * r.height};
    }
    return 4;
}

}  // namespace

int Image::FillShape(const Rect& r, Vec2 pos[kMaxFillVertices], Vec2 uv[kMaxFillVertices]) const {
    if (type_ != ImageType::Filled || fillAmount_ >= 1) return Quad(r, {0, 0}, {1, 1}, pos, uv);
    const float f = fillAmount_;
    if (f <= 0) return 0;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            return fillOrigin_ == 1 ? Quad(r, {1 - f, 0}, {1, 1}, pos, uv) : Quad(r, {0, 0}, {f, 1}, pos, uv);
        case FillMethod::Vertical:
            return fillOrigin_ == 1 ? Quad(r, {0, 1 - f}, {1, 1}, pos, uv) : Quad(r, {0, 0}, {1, f}, pos, uv);
        case FillMethod::Radial360: break;
    }
    // Radial: the sector from the start direction over f * 360 degrees, cut by the square.
    // Worked in the unit square, so the sweep is angular in picture space, then mapped to rect.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[(fillOrigin_ % 4 + 4) % 4];
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = f * 360.0f;
    Vec2 sq[kMaxFillVertices];
    int n = 0;
    sq[n++] = {0, 0};
    sq[n++] = SquareEdge(start);
    // The square's corners sit at 45 + 90k degrees; add those strictly inside the sweep.
    const float first = dir > 0 ? std::floor((start - 45) / 90) * 90 + 45 + 90 : std::ceil((start - 45) / 90) * 90 + 45 - 90;
    for (float a = first; n < kMaxFillVertices - 1; a += dir * 90) {
        if (std::fabs(a - start) >= sweep) break;
        sq[n++] = SquareEdge(a);
    }
    sq[n++] = SquareEdge(start + dir * sweep);
    for (int i = 0; i < n; ++i) {
        uv[i] = {(sq[i].x + 1) * 0.5f, (sq[i].y + 1) * 0.5f};
        pos[i] = {r.x + uv[i].x * r.width, r.y + uv[i].y * r.height};
    }
    return n;
}

}  // namespace rb
