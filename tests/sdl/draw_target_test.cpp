// The geometry contract both drawing targets keep: a call with an index outside its vertices, a
// count that is not whole triangles, or a negative count draws nothing at all on either target
// (never reads past the vertices); a valid call draws, with or without an index list.
#include <gtest/gtest.h>

#include <vector>

#include "offscreen_fixture.h"
#include "platform/raster/draw_target.h"

namespace rb::sdl::test {
namespace {

RasterVertex Red(float x, float y) { return RasterVertex{x, y, 255, 0, 0, 255, 0, 0}; }

using SdlDrawTargetTest = DrawTest;

TEST(DrawTargetContractTest, GeometryIsValidAcceptsWholeTrianglesWithinTheVertices) {
    const RasterVertex v[4] = {Red(0, 0), Red(1, 0), Red(1, 1), Red(0, 1)};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    const int past[3] = {0, 1, 4};
    const int negative[3] = {0, -1, 2};
    struct Case {
        const char* what;
        const RasterVertex* vertices;
        int vertexCount;
        const int* indices;
        int indexCount;
        bool valid;
    };
    const Case cases[] = {
        {"two indexed triangles", v, 4, quad, 6, true},
        {"nothing to draw", v, 4, quad, 0, true},
        {"no vertices and no indices", nullptr, 0, nullptr, 0, true},
        {"vertices three at a time", v, 3, nullptr, 0, true},
        {"an index equal to the vertex count", v, 4, past, 3, false},
        {"an index the vertices do not reach", v, 3, quad, 6, false},
        {"a negative index", v, 4, negative, 3, false},
        {"indices that are not whole triangles", v, 4, quad, 5, false},
        {"vertices that are not whole triangles", v, 4, nullptr, 0, false},
        {"two vertices, not a triangle", v, 2, nullptr, 0, false},
        {"two vertices and no indices to draw", v, 2, quad, 0, true},
        {"a negative vertex count", v, -3, nullptr, 0, false},
        {"a negative index count", v, 4, quad, -3, false},
        {"indices without vertices", nullptr, 4, quad, 6, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryIsValid(c.vertices, c.vertexCount, c.indices, c.indexCount), c.valid) << c.what;
}

TEST_P(SdlDrawTargetTest, ABrokenCallDrawsNothingAndAValidOneDraws) {
    DrawTarget& target = screen.target();
    // A triangle over the top-left 100 x 100 pixels, once through indices and once as a plain
    // vertex triple; the broken calls carry the same triangle plus something wrong.
    const std::vector<RasterVertex> v{Red(0, 0), Red(100, 0), Red(0, 100)};
    const int good[3] = {0, 1, 2};
    const int past[6] = {0, 1, 2, 0, 2, 3};  // 3 is one past the vertices
    const int negative[3] = {0, 1, -7};
    auto redAt = [&](int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        target.Finish();
        EXPECT_TRUE(target.ReadPixels(rgba, w, h));
        const auto i = static_cast<std::size_t>((y * w + x) * 4);
        return rgba.size() > i ? rgba[i] : 0;
    };
    struct Call {
        const char* what;
        const int* indices;
        int vertexCount, indexCount;
        bool draws;
    };
    const Call calls[] = {
        {"an index past the vertices", past, 3, 6, false},
        {"a negative index", negative, 3, 3, false},
        {"a partial triangle", good, 3, 2, false},
        {"indexed", good, 3, 3, true},
        {"a vertex triple", nullptr, 3, 0, true},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        target.SetClip(nullptr);
        target.Clear(0, 0, 0);
        target.Geometry(TextureSlot::None, RasterBlend::None, v.data(), c.vertexCount, c.indices, c.indexCount);
        EXPECT_EQ(redAt(20, 20) > 200, c.draws);
        EXPECT_EQ(redAt(90, 90), 0);  // beyond the triangle's long edge
    }
}

RB_DRAW_PATHS(SdlDrawTargetTest);

}  // namespace
}  // namespace rb::sdl::test
