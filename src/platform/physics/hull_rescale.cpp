#include "platform/physics/hull_rescale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rb::physics {

static_assert(HullStudy::kMaxCorners == b2_maxPolygonVertices);

namespace {

// Half a float's last place: how far one rounding can move a result, relative to its size.
constexpr double kRound = 0x1p-24;

double Cross(Vec2 o, Vec2 a, Vec2 b) {
    const double ax = static_cast<double>(a.x) - o.x, ay = static_cast<double>(a.y) - o.y;
    const double bx = static_cast<double>(b.x) - o.x, by = static_cast<double>(b.y) - o.y;
    return ax * by - ay * bx;
}

// The centroid as Set works it out: a fan of triangles from the first corner, in float.
b2Vec2 FanCentroid(const b2Vec2* v, int n) {
    const b2Vec2 origin = v[0];
    const float third = 1.0f / 3.0f;
    b2Vec2 sum(0.0f, 0.0f);
    float area = 0.0f;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 a = v[0] - origin;
        const b2Vec2 b = v[i] - origin;
        const b2Vec2 c = (i + 1 < n ? v[i + 1] : v[0]) - origin;
        const float half = 0.5f * b2Cross(b - a, c - a);
        area += half;
        sum += half * third * (a + b + c);
    }
    return (1.0f / area) * sum + origin;
}

}  // namespace

bool HasArea(std::span<const b2Vec2> pts) {
    float area2 = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) area2 += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::fabs(area2) > 2 * b2_linearSlop * b2_linearSlop;
}

HullStudy StudyHull(std::span<const Vec2> outline) {
    HullStudy study;
    const int n = static_cast<int>(outline.size());
    if (n < 3 || n > HullStudy::kMaxCorners) return study;
    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = outline[static_cast<std::size_t>(i)];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return study;
        area2 += Cross({0, 0}, p, outline[static_cast<std::size_t>((i + 1) % n)]);
        study.reachX = std::max(study.reachX, std::fabs(static_cast<double>(p.x)));
        study.reachY = std::max(study.reachY, std::fabs(static_cast<double>(p.y)));
    }
    if (!(area2 != 0)) return study;
    for (int i = 0; i < n; ++i) study.order[static_cast<std::size_t>(i)] = static_cast<uint8_t>(area2 > 0 ? i : n - 1 - i);
    auto at = [&](int k) { return outline[study.order[static_cast<std::size_t>(k % n)]]; };
    // Strictly convex: every other corner lies to the left of each edge.
    for (int k = 0; k < n; ++k)
        for (int j = 2; j < n; ++j)
            if (!(Cross(at(k), at(k + 1), at(k + j)) > 0)) return study;
    study.minTurn = std::numeric_limits<double>::infinity();
    double minGap2 = std::numeric_limits<double>::infinity();
    for (int h = 0; h < n; ++h)
        for (int a = 0; a < n; ++a) {
            if (a == h) continue;
            const Vec2 ph = outline[static_cast<std::size_t>(h)], pa = outline[static_cast<std::size_t>(a)];
            const double dx = static_cast<double>(pa.x) - ph.x, dy = static_cast<double>(pa.y) - ph.y;
            minGap2 = std::min(minGap2, dx * dx + dy * dy);
            for (int b = a + 1; b < n; ++b)
                if (b != h) study.minTurn = std::min(study.minTurn, std::fabs(Cross(ph, pa, outline[static_cast<std::size_t>(b)])));
        }
    study.minGap = std::sqrt(minGap2);
    study.count = n;
    return study;
}

bool RescaledHull(const HullStudy& study, Vec2 scale, Vec2 offset, std::span<const b2Vec2> points,
                  b2PolygonShape& shape) {
    const int n = study.count;
    if (n == 0 || points.size() != static_cast<std::size_t>(n)) return false;
    // Both axes the same way round: the corners keep their order round the outline.
    const double sx = scale.x, sy = scale.y, det = sx * sy;
    if (!(det > 0) || !std::isfinite(det)) return false;
    // No corner of the scaled outline, nor any partial sum on the way to it, is farther out than
    // this on either axis; rounding moves each corner by at most 2 * kRound * reach per axis.
    const double reach = std::max(study.reachX * std::fabs(sx) + std::fabs(static_cast<double>(offset.x)),
                                  study.reachY * std::fabs(sy) + std::fabs(static_cast<double>(offset.y)));
    if (!std::isfinite(reach)) return false;
    // Set's welding keeps every corner: each lies well beyond its weld distance of the others.
    const double gap = study.minGap * std::min(std::fabs(sx), std::fabs(sy));
    if (!(gap - 8 * kRound * reach > 2.0 * (0.5 * b2_linearSlop))) return false;
    // Every cross product Set's wrap takes has the sign of the exact one: the exact ones scale by
    // det, and float rounding of the corners, their differences and the products stays under
    // 64 * kRound * reach^2; four times that is asked for.
    if (!(det * study.minTurn > 256 * kRound * reach * reach)) return false;
    if (!HasArea(points)) return false;

    // Set's hull starts at the rightmost corner (the lowest of equals) and goes counter-clockwise.
    int first = 0;
    float x0 = points[0].x;
    for (int i = 1; i < n; ++i) {
        const float x = points[static_cast<std::size_t>(i)].x;
        if (x > x0 || (x == x0 && points[static_cast<std::size_t>(i)].y < points[static_cast<std::size_t>(first)].y)) {
            first = i;
            x0 = x;
        }
    }
    int k = 0;
    while (study.order[static_cast<std::size_t>(k)] != first) ++k;
    for (int i = 0; i < n; ++i) shape.m_vertices[i] = points[study.order[static_cast<std::size_t>((k + i) % n)]];
    shape.m_count = n;
    for (int i = 0; i < n; ++i) {
        const b2Vec2 edge = shape.m_vertices[i + 1 < n ? i + 1 : 0] - shape.m_vertices[i];
        shape.m_normals[i] = b2Cross(edge, 1.0f);
        shape.m_normals[i].Normalize();
    }
    shape.m_centroid = FanCentroid(shape.m_vertices, n);
    return true;
}

}  // namespace rb::physics
