// The trigger pass's quick circle-against-polygon answer: it may leave a case to the exact test,
// but every answer it gives must match the true distance, taken here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/overlap_verdict.h"
#include "platform/physics/polygon_split.h"

namespace {

using rb::Vec2;
using rb::physics::Verdict;

double DistanceToSegment(double px, double py, Vec2 a, Vec2 b) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double len2 = ex * ex + ey * ey;
    double t = len2 > 0 ? ((px - a.x) * ex + (py - a.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * ex), py - (a.y + t * ey));
}

// Zero inside (the polygon is convex and counter-clockwise).
double DistanceToPolygon(Vec2 c, const std::vector<Vec2>& poly) {
    bool inside = true;
    double best = 1e300;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
        inside = inside && cross >= 0;
        best = std::min(best, DistanceToSegment(c.x, c.y, a, b));
    }
    return inside ? 0 : best;
}

std::vector<Vec2> Normals(const std::vector<Vec2>& poly) {
    std::vector<Vec2> n;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 e = poly[(i + 1) % poly.size()] - poly[i];
        n.push_back(Vec2{e.y, -e.x}.Normalized());
    }
    return n;
}

TEST(OverlapVerdictTest, EveryQuickAnswerMatchesTheTrueDistance) {
    std::mt19937 rng(15);
    std::uniform_real_distribution<float> unit(-1, 1);
    int decided = 0, total = 0;
    for (int shape = 0; shape < 200; ++shape) {
        // A rock-like hull of up to eight corners, of any size from a pebble to a boulder.
        const float size = 0.05f + 3.0f * std::fabs(unit(rng));
        std::vector<Vec2> cloud, hull;
        for (int k = 0; k < 12; ++k) cloud.push_back({size * unit(rng), size * unit(rng)});
        rb::physics::ConvexHull(cloud, hull);
        if (hull.size() > 8) hull.resize(8);  // still convex: a subset of a hull's corners in order
        if (hull.size() < 3) continue;
        const std::vector<Vec2> normals = Normals(hull);
        for (int probe = 0; probe < 400; ++probe) {
            const float reach = 0.01f + 0.5f * std::fabs(unit(rng));
            Vec2 centre{2 * size * unit(rng), 2 * size * unit(rng)};
            // Half the probes right at the edge of touching, where a loose bound would slip.
            if (probe % 2) {
                const Vec2 a = hull[static_cast<std::size_t>(probe) % hull.size()];
                const Vec2 n = normals[static_cast<std::size_t>(probe) % hull.size()];
                const Vec2 b = hull[(static_cast<std::size_t>(probe) + 1) % hull.size()];
                const float t = 0.5f + 0.5f * unit(rng);
                const float off = reach + 0.003f * unit(rng);
                centre = a + (b - a) * t + n * off;
            }
            const Verdict v = rb::physics::CircleAgainstPolygon(centre, reach, hull.data(), normals.data(),
                                                                static_cast<int>(hull.size()));
            const double d = DistanceToPolygon(centre, hull);
            ++total;
            if (v == Verdict::Close) continue;
            ++decided;
            if (v == Verdict::Apart)
                EXPECT_GT(d, reach + 0.5 * rb::physics::kVerdictMargin) << "shape " << shape << " probe " << probe;
            else
                EXPECT_LT(d, reach - 0.5 * rb::physics::kVerdictMargin) << "shape " << shape << " probe " << probe;
        }
    }
    // Worth having only if it answers most cases by itself.
    EXPECT_GT(decided, total * 6 / 10);
}

TEST(OverlapVerdictTest, PlainCasesAreAnsweredAndTouchingIsLeftOpen) {
    const std::vector<Vec2> square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const std::vector<Vec2> n = Normals(square);
    struct Case {
        Vec2 centre;
        float reach;
        Verdict expected;
    };
    const Case cases[] = {
        {{0, 0}, 0.1f, Verdict::Overlap},         // centre inside
        {{1.05f, 0}, 0.1f, Verdict::Overlap},     // just outside a side, well within reach
        {{1.1f, 0}, 0.1f, Verdict::Close},        // touching
        {{1.2f, 0}, 0.1f, Verdict::Apart},        // beyond reach of the side
        {{1.05f, 1.05f}, 0.1f, Verdict::Overlap},  // off a corner, well within reach
        {{1.075f, 1.075f}, 0.1f, Verdict::Close},  // off a corner, just out of reach
        {{1.09f, 1.09f}, 0.1f, Verdict::Close},    // out of reach diagonally, yet near each side's line
        {{0, 0}, 0.0005f, Verdict::Close},        // too small a reach to vouch for anything
    };
    for (const Case& c : cases)
        EXPECT_EQ(rb::physics::CircleAgainstPolygon(c.centre, c.reach, square.data(), n.data(), 4), c.expected)
            << c.centre.x << "," << c.centre.y << " reach " << c.reach;
}

}  // namespace
