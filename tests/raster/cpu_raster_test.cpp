// Our rasteriser: triangles that share edges cover every pixel exactly once (no seams, nothing
// blended twice), the clip holds, the blend modes mix as they should, textures are sampled where
// the coordinates say and colours run across a triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/raster/cpu_raster.h"

namespace rb::sdl {
namespace {

class CpuRasterTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;
    CpuRasterTest() : pixels(kW * kH, PackArgb(0, 0, 0, 255)) {
        target.pixels = pixels.data();
        target.width = kW;
        target.height = kH;
        target.pitch = kW;
        target.ClipAll();
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kW + x)]; }
    static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    static RasterVertex V(float x, float y, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255, float u = 0,
                          float v = 0) {
        return RasterVertex{x, y, r, g, b, a, u, v};
    }
    std::vector<uint32_t> pixels;
    RasterTarget target;
};

TEST_F(CpuRasterTest, AFanOfTrianglesCoversEachPixelExactlyOnce) {
    // A lumpy 11-sided outline around (32, 24), drawn half-transparent onto black: a pixel hit
    // twice would come out brighter, one missed would stay black.
    std::vector<RasterVertex> v{V(32.3f, 24.1f, 255, 255, 255, 128)};
    for (int i = 0; i < 11; ++i) {
        const float a = static_cast<float>(i) * 6.2831853f / 11, r = 14.0f + 5.0f * std::sin(static_cast<float>(i) * 2.1f);
        v.push_back(V(32.3f + r * std::cos(a), 24.1f + r * std::sin(a), 255, 255, 255, 128));
    }
    std::vector<int> idx;
    for (int i = 1; i <= 11; ++i) idx.insert(idx.end(), {0, i, i % 11 + 1});
    RasterTriangles(target, nullptr, RasterBlend::Blend, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    int covered = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int r = Red(At(x, y));
            ASSERT_TRUE(r == 0 || std::abs(r - 128) <= 1) << x << "," << y << " = " << r;
            covered += r > 0;
        }
    // Near the outline's area (between the radii 9 and 19, about 700 pixels).
    EXPECT_GT(covered, 400);
    EXPECT_LT(covered, 1200);
    // The centre is inside, far corners are not.
    EXPECT_GT(Red(At(32, 24)), 0);
    EXPECT_EQ(Red(At(1, 1)), 0);
}

TEST_F(CpuRasterTest, AQuadFillsItsPixelCentresAndTheClipHolds) {
    const RasterVertex v[4] = {V(10, 10), V(20, 10), V(20, 15), V(10, 15)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    target.clipX1 = 15;  // only x < 15
    RasterTriangles(target, nullptr, RasterBlend::None, v, 4, idx, 6);
    int count = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) count += Red(At(x, y)) == 255;
    EXPECT_EQ(count, 5 * 5);  // x 10..14, y 10..14
    EXPECT_EQ(Red(At(10, 10)), 255);
    EXPECT_EQ(Red(At(14, 14)), 255);
    EXPECT_EQ(Red(At(15, 12)), 0);
    EXPECT_EQ(Red(At(12, 15)), 0);
}

TEST_F(CpuRasterTest, BlendModesMixTheColourIntoWhatIsThere) {
    for (auto& p : pixels) p = PackArgb(100, 100, 100, 255);
    RasterFillRect(target, 0, 0, 10, 10, 200, 0, 0, 128);  // half red over grey
    const uint32_t blended = At(5, 5);
    EXPECT_NEAR(Red(blended), 150, 2);
    EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xFF), 50, 2);

    const RasterVertex v[3] = {V(20, 0, 200, 40, 0, 255), V(40, 0, 200, 40, 0, 255), V(20, 20, 200, 40, 0, 255)};
    const int idx[3] = {0, 1, 2};
    RasterTriangles(target, nullptr, RasterBlend::Add, v, 3, idx, 3);
    EXPECT_EQ(Red(At(22, 2)), 255);  // 100 + 200 saturates
    EXPECT_EQ(static_cast<int>((At(22, 2) >> 8) & 0xFF), 140);
    EXPECT_EQ(Red(At(39, 19)), 100);  // outside the triangle
}

TEST_F(CpuRasterTest, TexturesAreSampledWhereTheCoordinatesPointAndTinted) {
    // 2 x 2: red, green / blue, clear.
    const uint32_t texels[4] = {PackArgb(255, 0, 0, 255), PackArgb(0, 255, 0, 255), PackArgb(0, 0, 255, 255),
                                PackArgb(255, 255, 255, 0)};
    const RasterImage image{2, 2, texels};
    const RasterVertex v[4] = {V(0, 0, 255, 255, 255, 255, 0, 0), V(8, 0, 255, 255, 255, 255, 1, 0),
                               V(8, 8, 255, 255, 255, 255, 1, 1), V(0, 8, 255, 255, 255, 255, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    RasterTriangles(target, &image, RasterBlend::Blend, v, 4, idx, 6);
    EXPECT_EQ(At(1, 1), PackArgb(255, 0, 0, 255));
    EXPECT_EQ(At(6, 1), PackArgb(0, 255, 0, 255));
    EXPECT_EQ(At(1, 6), PackArgb(0, 0, 255, 255));
    EXPECT_EQ(At(6, 6), PackArgb(0, 0, 0, 255));  // the clear texel leaves black

    // A tint multiplies.
    const RasterVertex t[3] = {V(20, 0, 128, 255, 255, 255, 0.1f, 0.1f), V(40, 0, 128, 255, 255, 255, 0.1f, 0.1f),
                               V(20, 20, 128, 255, 255, 255, 0.1f, 0.1f)};
    const int ti[3] = {0, 1, 2};
    RasterTriangles(target, &image, RasterBlend::None, t, 3, ti, 3);
    EXPECT_NEAR(Red(At(22, 2)), 128, 1);
}

TEST_F(CpuRasterTest, ColoursRunAcrossATriangleAndCopiesLandWhereAsked) {
    const RasterVertex v[4] = {V(0, 0, 0, 0, 0), V(40, 0, 255, 0, 0), V(40, 4, 255, 0, 0), V(0, 4, 0, 0, 0)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    RasterTriangles(target, nullptr, RasterBlend::None, v, 4, idx, 6);
    EXPECT_LT(Red(At(2, 2)), 30);
    EXPECT_NEAR(Red(At(20, 2)), 131, 8);
    EXPECT_GT(Red(At(38, 2)), 225);

    const uint32_t block[6] = {PackArgb(1, 2, 3, 255), PackArgb(4, 5, 6, 255), PackArgb(7, 8, 9, 255),
                               PackArgb(10, 11, 12, 255), PackArgb(13, 14, 15, 255), PackArgb(16, 17, 18, 255)};
    RasterCopy(target, RasterImage{3, 2, block}, kW - 2, 30);  // runs off the right edge
    EXPECT_EQ(At(kW - 2, 30), block[0]);
    EXPECT_EQ(At(kW - 1, 31), block[4]);
}

}  // namespace
}  // namespace rb::sdl
