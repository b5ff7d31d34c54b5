// Splitting outlines into small convex pieces: the pieces must cover exactly the outline.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/polygon_split.h"

namespace {

using rb::Vec2;
using rb::physics::ConvexPieces;

// Checks SplitIntoConvex by taking its result apart again. Each outline is split with a limit of
// eight corners, and Piece cuts the flat point list back into polygons, which must be convex and
// counter-clockwise. Their summed areas must match the outline's, and a grid of sample points run
// through InsideOutline must find each point in one piece when the outline contains it and in none
// otherwise. Crossing, flat and too short outlines get a test of their own.
bool InsideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The two y tests differ only when the edge spans the point's height, so a level edge is
        // skipped and the division never sees zero. A corner exactly at that height counts as
        // below, so the edges meeting there are not miscounted.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Pieces lie back to back in points: with counts {4, 3}, piece 1 skips 4 points and takes points 4
// to 6. k must be below the number of pieces.
std::vector<Vec2> Piece(const ConvexPieces& pieces, std::size_t k) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < k; ++i) at += static_cast<std::size_t>(pieces.counts[i]);
    return {pieces.points.begin() + static_cast<std::ptrdiff_t>(at),
            pieces.points.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(pieces.counts[k]))};
}

std::vector<Vec2> RegularPolygon(int n, float radius) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        float a = 2 * rb::kPi * static_cast<float>(i) / static_cast<float>(n);
        v.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return v;
}

std::vector<Vec2> Star(int tips) {
    std::vector<Vec2> v;
    for (int i = 0; i < 2 * tips; ++i) {
        float a = rb::kPi * static_cast<float>(i) / static_cast<float>(tips);
        float r = i % 2 == 0 ? 2.0f : 0.8f;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

struct Outline {
    std::string name;
    std::vector<Vec2> points;
    std::size_t maxPieces;  // what a decent split needs at most
};

class PolygonSplitTest : public ::testing::TestWithParam<Outline> {};

TEST_P(PolygonSplitTest, PiecesAreSmallConvexAndCoverTheOutlineExactly) {
    const Outline& o = GetParam();
    ConvexPieces pieces;
    ASSERT_TRUE(rb::physics::SplitIntoConvex(o.points, 8, pieces));
    EXPECT_LE(pieces.size(), o.maxPieces);
    float area = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        std::vector<Vec2> piece = Piece(pieces, k);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_GE(piece.size(), 3u);
        EXPECT_TRUE(rb::physics::IsConvex(piece)) << "piece " << k;
        EXPECT_GT(rb::physics::SignedArea2(piece), 0) << "piece " << k << " is not counter-clockwise";
        area += rb::physics::SignedArea2(piece);
    }
    // SignedArea2 is twice the area and negative for a clockwise outline, hence the fabs; the
    // pieces are counter-clockwise either way. A gap and an overlap of equal size would cancel
    // here, which the grid below catches.
    EXPECT_NEAR(area, std::fabs(rb::physics::SignedArea2(o.points)), 1e-3f);
    // Every sample point is in the outline exactly when it is in one of the pieces.
    for (float x = -2.0137f; x < 2.1f; x += 0.0931f) {
        for (float y = -2.0213f; y < 2.1f; y += 0.0917f) {
            int inPieces = 0;
            for (std::size_t k = 0; k < pieces.size(); ++k) inPieces += InsideOutline(Piece(pieces, k), {x, y});
            ASSERT_EQ(inPieces, InsideOutline(o.points, {x, y}) ? 1 : 0) << "at " << x << ", " << y;
        }
    }
}

std::vector<Vec2> Reversed(std::vector<Vec2> v) { return {v.rbegin(), v.rend()}; }

const std::vector<Vec2> kL = {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}};
const std::vector<Vec2> kU = {{-1.5f, 0}, {1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 2}, {-1.5f, 2}};

// For a convex outline of n corners, p pieces share n + 2(p - 1) corners, at most 8 each: 12
// corners need 2 pieces and 40 need 7.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonSplitTest,
    ::testing::Values(Outline{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1},
                      Outline{"Octagon", RegularPolygon(8, 2), 1},
                      Outline{"TwelveGon", RegularPolygon(12, 2), 2},
                      Outline{"Circle40", RegularPolygon(40, 2), 7},
                      Outline{"Clockwise", Reversed(RegularPolygon(12, 2)), 2},
                      Outline{"RepeatedAndCollinearPoints", {{-1, -1}, {0, -1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}, 1},
                      Outline{"LShape", kL, 2},
                      Outline{"UShape", kU, 3},
                      Outline{"Star", Star(5), 5}),
    [](const ::testing::TestParamInfo<Outline>& info) { return info.param.name; });

TEST(PolygonSplitEdgeTest, CrossingOutlineBecomesItsHullAndFlatOnesAreRejected) {
    // A bow tie crosses itself: it cannot be triangulated, so its hull stands in.
    const std::vector<Vec2> bowTie = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    ConvexPieces pieces;
    ASSERT_TRUE(rb::physics::SplitIntoConvex(bowTie, 8, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    // The hull is the 2 by 2 square, area 4, doubled to 8.
    EXPECT_NEAR(rb::physics::SignedArea2(Piece(pieces, 0)), 8.0f, 1e-4f);

    EXPECT_FALSE(rb::physics::SplitIntoConvex(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, 8, pieces));
    // pieces still held the bow tie's hull before this call, so a failed split must also clear old
    // output.
    EXPECT_TRUE(pieces.points.empty());
    EXPECT_FALSE(rb::physics::SplitIntoConvex(std::vector<Vec2>{{0, 0}, {1, 1}}, 8, pieces));
    EXPECT_FALSE(rb::physics::SplitIntoConvex(std::vector<Vec2>{}, 8, pieces));
}

}  // namespace
