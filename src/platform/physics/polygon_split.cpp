/*
 * Turns an outline into counter-clockwise convex pieces, each within a vertex limit, written one
 * after another into a ConvexPieces. SplitIntoConvex drives it: the outline is cleaned, tested for
 * crossings and area, then fanned if it is convex, or ear-clipped and greedily merged if it is
 * not. The later steps rely on the cleaned, counter-clockwise order, so cleaning comes first.
 * Crossing outlines, and those where ear clipping gets stuck, become a fan of their convex hull.
 * Until the end, ear-clipped pieces are lists of indices into the cleaned outline.
 */
#include "platform/physics/polygon_split.h"

#include <algorithm>
#include <cmath>

namespace rb::physics {
namespace {

// Positive when b points counter-clockwise of a: (1, 0) with (0, 1) gives 1.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The turn at b going a -> b -> c: +1 left (convex for a counter-clockwise outline), -1 right,
// 0 when the three are collinear within a tolerance that does not depend on the outline's size.
int Turn(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 u = b - a, v = c - b;
    float cr = Cross(u, v);
    float scale = u.Length() * v.Length();
    // cr / scale is the sine of the turning angle, so corners within about a millionth of a radian
    // count as straight. With a zero-length edge both sides are 0, and the <= makes a repeated
    // vertex count as straight too.
    if (std::fabs(cr) <= 1e-6f * scale) return 0;
    return cr > 0 ? 1 : -1;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Inclusive of the edges: a vertex touching an ear's edge blocks it, which keeps ears valid
    // for outlines that touch themselves.
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Removes repeated and collinear vertices; the result is counter-clockwise.
void Clean(std::span<const Vec2> in, std::vector<Vec2>& out) {
    out.clear();
    for (Vec2 p : in) {
        // The limit is on the squared distance, so points within 1e-6 units of the last kept one
        // are dropped.
        if (!out.empty() && (p - out.back()).SqrLength() <= 1e-12f) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).SqrLength() <= 1e-12f) out.pop_back();
    // Ear clipping takes a left turn for a convex corner, which holds only in counter-clockwise
    // order.
    if (SignedArea2(out) < 0) std::reverse(out.begin(), out.end());
    bool removed = true;
    // Erasing a vertex gives its neighbours new corners, which may now be straight, and the loop
    // steps past the vertex that slides into slot i. Passes repeat until one removes nothing.
    while (removed && out.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
            if (Turn(a, b, c) == 0) {  // a straight run or a zero-width spike
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
}

// Each piece is poly[0] plus a run that starts on the last vertex of the run before, so neighbours
// share an edge. With 10 vertices and a limit of 8 the pieces are 0,1..7 and 0,7,8,9. The limit
// must be at least 3: with 2, e would equal s and the loop would not advance.
void Fan(std::span<const Vec2> poly, int maxVertices, ConvexPieces& out) {
    const int n = static_cast<int>(poly.size());
    for (int s = 1; s < n - 1;) {
        int e = std::min(s + maxVertices - 2, n - 1);
        out.points.push_back(poly[0]);
        for (int i = s; i <= e; ++i) out.points.push_back(poly[static_cast<std::size_t>(i)]);
        out.counts.push_back(e - s + 2);
        s = e;
    }
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    // The signs must differ strictly on both segments, so touching or overlapping edges are not a
    // crossing and such outlines still go to ear clipping.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two edges that do not share a vertex cross. Outlines are small: all pairs are tried.
bool CrossesItself(const std::vector<Vec2>& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return true;
        }
    return false;
}

bool HullPieces(const std::vector<Vec2>& poly, int maxVertices, ConvexPieces& out) {
    std::vector<Vec2> hull;
    ConvexHull(poly, hull);
    // Points on one line give a hull of two points, which has no piece to offer; out is then left
    // as it was.
    if (hull.size() < 3 || std::fabs(SignedArea2(hull)) <= 1e-9f) return false;
    Fan(hull, maxVertices, out);
    return true;
}

bool EarClip(const std::vector<Vec2>& poly, std::vector<std::vector<int>>& pieces) {
    std::vector<int> idx(poly.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    // Each ear takes one index away, so n vertices give n - 2 triangles: 6 vertices make three
    // ears plus the three indices left over.
    while (idx.size() > 3) {
        bool found = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = poly[static_cast<std::size_t>(ia)], b = poly[static_cast<std::size_t>(ib)],
                 c = poly[static_cast<std::size_t>(ic)];
            // A right turn lies outside the outline, and a straight corner would give a triangle
            // without area.
            if (Turn(a, b, c) <= 0) continue;
            bool blocked = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                Vec2 p = poly[static_cast<std::size_t>(j)];
                // An outline that touches itself has the same point under two indices. Since
                // InsideTriangle counts the edges as inside, the twin of a corner would otherwise
                // block a valid ear.
                if (p == a || p == b || p == c) continue;
                if (InsideTriangle(p, a, b, c)) { blocked = true; break; }
            }
            if (blocked) continue;
            pieces.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            found = true;
            break;
        }
        if (!found) return false;  // crosses itself
    }
    pieces.push_back(idx);
    return true;
}

bool ConvexIndices(const std::vector<Vec2>& poly, const std::vector<int>& piece) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = poly[static_cast<std::size_t>(piece[(i + n - 1) % n])];
        Vec2 b = poly[static_cast<std::size_t>(piece[i])];
        Vec2 c = poly[static_cast<std::size_t>(piece[(i + 1) % n])];
        // Straight corners are accepted, so a merged piece may keep a vertex in the middle of a
        // side.
        if (Turn(a, b, c) < 0) return false;
    }
    return true;
}

// Joins p and q along a shared edge if the union is convex and small enough.
bool TryMerge(const std::vector<Vec2>& poly, const std::vector<int>& p, const std::vector<int>& q,
              int maxVertices, std::vector<int>& merged) {
    const std::size_t np = p.size(), nq = q.size();
    // The two ends of the shared edge are in both pieces but count once: two triangles make 3 + 3
    // - 2 = 4 vertices.
    if (static_cast<int>(np + nq) - 2 > maxVertices) return false;
    for (std::size_t i = 0; i < np; ++i) {
        int a = p[i], b = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions.
            // For {0,1,2} and {0,2,3} it is 2->0 in p and 0->2 in q, and the union becomes
            // {0,1,2,3}.
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            // p's edge a->b is q's edge b->a: walk p from b round to a, then q past a up to b.
            merged.clear();
            for (std::size_t k = 0; k < np; ++k) merged.push_back(p[(i + 1 + k) % np]);
            for (std::size_t k = 2; k < nq; ++k) merged.push_back(q[(j + k) % nq]);
            return ConvexIndices(poly, merged);
        }
    }
    return false;
}

}  // namespace

float SignedArea2(std::span<const Vec2> poly) {
    float a = 0;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) a += Cross(poly[i], poly[(i + 1) % n]);
    return a;
}

bool IsConvex(std::span<const Vec2> poly) {
    const std::size_t n = poly.size();
    if (n < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int t = Turn(poly[(i + n - 1) % n], poly[i], poly[(i + 1) % n]);
        // Straight corners say nothing about the direction. If no corner turns, sign stays 0 and
        // the outline is not convex.
        if (t == 0) continue;
        if (sign == 0) sign = t;
        else if (t != sign) return false;
    }
    return sign != 0;
}

void ConvexHull(std::span<const Vec2> points, std::vector<Vec2>& hull) {
    std::vector<Vec2> pts(points.begin(), points.end());
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // unique drops only adjacent equals, which the sort by x and then y has brought together.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    hull.clear();
    if (pts.size() < 3) { hull = pts; return; }
    // Andrew's monotone chain: lower hull, then upper hull.
    std::vector<Vec2> h(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
        h[k++] = pts[i];
    }
    // t keeps the upper chain from popping the finished lower one. The walk starts at the
    // second-last point because the last already ends the lower chain.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The upper chain ends on the point the lower one began with, so that repeat is cut off.
    h.resize(k - 1);
    hull = std::move(h);
}

bool SplitIntoConvex(std::span<const Vec2> outline, int maxVertices, ConvexPieces& out) {
    out.Clear();
    if (maxVertices < 3) maxVertices = 3;
    std::vector<Vec2> poly;
    Clean(outline, poly);
    if (poly.size() < 3) return false;
    // This must precede the area and convexity tests. The bow tie (0,0), (1,1), (1,0), (0,1) has
    // signed area 0 although its hull is a unit square, and a pentagram turns the same way at each
    // corner, so IsConvex would accept it.
    if (CrossesItself(poly)) return HullPieces(poly, maxVertices, out);
    if (std::fabs(SignedArea2(poly)) <= 1e-9f) return false;
    if (IsConvex(poly)) {
        Fan(poly, maxVertices, out);
        return true;
    }
    std::vector<std::vector<int>> pieces;
    if (!EarClip(poly, pieces)) return HullPieces(poly, maxVertices, out);
    std::vector<int> merged;
    // The search restarts after each merge, since the grown piece may now fit one it was refused
    // before. It ends because each merge leaves one piece fewer.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < pieces.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (!TryMerge(poly, pieces[i], pieces[j], maxVertices, merged)) continue;
                pieces[i] = merged;
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                again = true;
                break;
            }
        }
    }
    for (const auto& piece : pieces) {
        for (int i : piece) out.points.push_back(poly[static_cast<std::size_t>(i)]);
        out.counts.push_back(static_cast<int>(piece.size()));
    }
    return true;
}

}  // namespace rb::physics
