// The pictures drawn in code: the engine's shapes are what their kinds promise, the table of
// kinds takes the game's own and refuses what it cannot draw, every kind packs into one sheet
// without overlapping, and the backdrop is a dark gradient.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/art/art_atlas.h"
#include "platform/art/art_kinds.h"
#include "platform/art/procedural_art.h"

namespace rb::sdl {
namespace {

int Alpha(const Pixmap& p, int x, int y) { return p.At(x, y)[3]; }

TEST(SdlArtTest, RoundPicturesAreClearAtTheCornersAndSolidInTheMiddle) {
    for (ArtKind k : {ArtKind::Disc, ArtKind::Glow, ArtKind::Flare, ArtKind::Star, ArtKind::Ring}) {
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
}

// A kind added after the engine's own: a 12 x 20 picture, opaque on its left half only.
Pixmap HalfPicture() {
    Pixmap p;
    p.width = 12;
    p.height = 20;
    p.rgba.assign(12 * 20 * 4, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width / 2; ++x) p.At(x, y)[0] = p.At(x, y)[1] = p.At(x, y)[2] = p.At(x, y)[3] = 255;
    return p;
}
constexpr ArtKind kTestKind = static_cast<ArtKind>(kMaxArtKinds - 1);

TEST(SdlArtTest, TheTableTakesTheGamesKindsAndRefusesRowsItCannotDraw) {
    ASSERT_EQ(ArtKindName(ArtKind::Glow), "glow");
    EXPECT_TRUE(IsAdditive(ArtKind::Glow));
    EXPECT_FALSE(IsAdditive(ArtKind::Panel));
    const uint32_t before = ArtKinds::Version();
    struct Case { ArtKind kind; ArtKindDef def; };
    const Case refused[] = {
        {static_cast<ArtKind>(kMaxArtKinds), {"test_out", HalfPicture, false}},
        {kTestKind, {"", HalfPicture, false}},
        {kTestKind, {"test_none", nullptr, false}},
    };
    for (const Case& c : refused) EXPECT_FALSE(ArtKinds::Register(c.kind, c.def)) << c.def.name;
    EXPECT_EQ(ArtKinds::Version(), before) << "a refused row changes nothing";

    ASSERT_TRUE(ArtKinds::Register(kTestKind, {"test_half", HalfPicture, true}));
    EXPECT_NE(ArtKinds::Version(), before);
    EXPECT_EQ(ArtKinds::End(), kMaxArtKinds);
    EXPECT_EQ(ArtKindName(kTestKind), "test_half");
    EXPECT_TRUE(IsAdditive(kTestKind));
    EXPECT_EQ(MakeArt(kTestKind).width, 12);
    // An id with no kind: no name, not additive, drawn as a plain square.
    const ArtKind empty = static_cast<ArtKind>(kMaxArtKinds - 2);
    ASSERT_FALSE(ArtKinds::Has(empty));
    EXPECT_EQ(ArtKindName(empty), "none");
    EXPECT_FALSE(IsAdditive(empty));
    EXPECT_EQ(MakeArt(empty).width, MakeArt(ArtKind::Square).width);
}

TEST(SdlArtTest, AtlasRegionsDoNotOverlapAndHoldTheirPictures) {
    ASSERT_TRUE(ArtKinds::Register(kTestKind, {"test_half", HalfPicture, false}));
    ArtAtlas atlas;
    ASSERT_TRUE(atlas.Build());
    EXPECT_EQ(atlas.builtVersion(), ArtKinds::Version());
    const int n = static_cast<int>(ArtKinds::End());
    for (int a = 0; a < n; ++a) {
        const AtlasRegion& ra = atlas.region(static_cast<ArtKind>(a));
        if (!ArtKinds::Has(static_cast<ArtKind>(a))) {
            EXPECT_EQ(ra.width, 0);
            continue;
        }
        const Pixmap art = MakeArt(static_cast<ArtKind>(a));
        ASSERT_EQ(ra.width, art.width);
        ASSERT_EQ(ra.height, art.height);
        EXPECT_LT(ra.u0, ra.u1);
        EXPECT_LT(ra.v0, ra.v1);
        // The picture came across: its middle row, pixel for pixel.
        for (int x = 0; x < art.width; ++x)
            ASSERT_EQ(atlas.sheet().At(ra.x + x, ra.y + art.height / 2)[3], art.At(x, art.height / 2)[3]) << ArtKindName(static_cast<ArtKind>(a));
        for (int b = a + 1; b < n; ++b) {
            const AtlasRegion& rb = atlas.region(static_cast<ArtKind>(b));
            if (!ArtKinds::Has(static_cast<ArtKind>(b))) continue;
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
