// The pictures drawn in code: every picture has the shape its kind promises, they pack into one
// sheet without overlapping, and the backdrop is a dark gradient.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/art/art_atlas.h"
#include "platform/art/procedural_art.h"

namespace rb::sdl {
namespace {

int Alpha(const Pixmap& p, int x, int y) { return p.At(x, y)[3]; }

TEST(SdlArtTest, RoundPicturesAreClearAtTheCornersAndSolidInTheMiddle) {
    for (ArtKind k : {ArtKind::Disc, ArtKind::Glow, ArtKind::Flare, ArtKind::Star, ArtKind::Ring, ArtKind::Ice}) {
        SCOPED_TRACE(ArtKindName(k));
        const Pixmap p = MakeArt(k);
        ASSERT_GT(p.width, 8);
        EXPECT_EQ(Alpha(p, 0, 0), 0);
        EXPECT_EQ(Alpha(p, p.width - 1, p.height - 1), 0);
        // A ring is empty in the middle; everything else is at its strongest there.
        const int middle = Alpha(p, p.width / 2, p.height / 2);
        if (k == ArtKind::Ring) EXPECT_EQ(middle, 0);
        else EXPECT_GT(middle, 100);
    }
    const Pixmap rock = MakeArt(ArtKind::Rock);
    int lo = 255, hi = 0;
    for (int y = 0; y < rock.height; ++y)
        for (int x = 0; x < rock.width; ++x) {
            EXPECT_EQ(Alpha(rock, x, y), 255);
            lo = std::min<int>(lo, rock.At(x, y)[0]);
            hi = std::max<int>(hi, rock.At(x, y)[0]);
        }
    EXPECT_GT(hi - lo, 60);  // grain and craters, not a flat grey
}

TEST(SdlArtTest, BeamIsBrightInItsCoreAndTheSameAllAlongItsLength) {
    const Pixmap beam = MakeArt(ArtKind::Beam);
    EXPECT_EQ(Alpha(beam, beam.width / 2, 0), 255);
    EXPECT_LT(Alpha(beam, 0, 0), 40);
    for (int y = 1; y < beam.height; ++y)
        for (int x = 0; x < beam.width; ++x) ASSERT_EQ(Alpha(beam, x, y), Alpha(beam, x, 0));
}

TEST(SdlArtTest, AtlasRegionsDoNotOverlapAndHoldTheirPictures) {
    ArtAtlas atlas;
    ASSERT_TRUE(atlas.Build());
    constexpr auto n = static_cast<int>(ArtKind::Count);
    for (int a = 0; a < n; ++a) {
        const AtlasRegion& ra = atlas.region(static_cast<ArtKind>(a));
        const Pixmap art = MakeArt(static_cast<ArtKind>(a));
        ASSERT_EQ(ra.width, art.width);
        EXPECT_LT(ra.u0, ra.u1);
        EXPECT_LT(ra.v0, ra.v1);
        // The middle pixel came across.
        EXPECT_EQ(atlas.sheet().At(ra.x + art.width / 2, ra.y + art.height / 2)[3], art.At(art.width / 2, art.height / 2)[3]);
        for (int b = a + 1; b < n; ++b) {
            const AtlasRegion& rb = atlas.region(static_cast<ArtKind>(b));
            const bool apart = ra.x + ra.width + ArtAtlas::kPadding <= rb.x || rb.x + rb.width + ArtAtlas::kPadding <= ra.x ||
                               ra.y + ra.height + ArtAtlas::kPadding <= rb.y || rb.y + rb.height + ArtAtlas::kPadding <= ra.y;
            EXPECT_TRUE(apart) << ArtKindName(static_cast<ArtKind>(a)) << " / " << ArtKindName(static_cast<ArtKind>(b));
        }
    }
}

TEST(SdlArtTest, BackdropIsOpaqueDarkAndLighterTowardsTheBottom) {
    const Pixmap p = MakeSpaceBackdrop(90, 160, 0.03f, 0.04f, 0.12f);
    long top = 0, bottom = 0;
    for (int x = 0; x < p.width; ++x) {
        top += p.At(x, 2)[2];
        bottom += p.At(x, p.height - 3)[2];
    }
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255);
    EXPECT_GT(bottom, top);
    EXPECT_LT(top / p.width, 60);  // deep space, not daylight
}

}  // namespace
}  // namespace rb::sdl
