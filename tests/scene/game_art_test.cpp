// The game's own pictures: each kind has its painter in the table with the shape it promises,
// they pack into the sheet after the engine's, and in the world a beam glows along its long side
// with a white-hot core while irregular outlines are filled with rock grain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/art/art_atlas.h"
#include "platform/art/art_kinds.h"
#include "platform/core/rng.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "scene/game_art.h"
#include "scene/game_tables.h"
#include "sdl/offscreen_fixture.h"

namespace rb::game {
namespace {

using sdl::MakeArt;
using sdl::Offscreen;
using sdl::test::PathName;
using sdl::Pixmap;

int Alpha(const Pixmap& p, int x, int y) { return p.At(x, y)[3]; }

TEST(GameArtTest, EveryKindHasItsPainterAndThePictureItPromises) {
    RegisterArtKinds();
    for (unsigned i = 0; i <= static_cast<unsigned>(GameArt::Gear) - static_cast<unsigned>(ArtKind::FirstGameKind); ++i) {
        const ArtKind kind = GameArtKind(i);
        ASSERT_TRUE(sdl::ArtKinds::Has(kind)) << i;
        const Pixmap p = MakeArt(kind);
        EXPECT_GT(p.width, 8) << sdl::ArtKindName(kind);
        // Everything but the rock (which fills an outline) and the beam (a cross-section) is a
        // shape on a clear ground.
        if (kind != GameArt::Rock && kind != GameArt::Beam) {
            EXPECT_EQ(Alpha(p, 0, 0), 0) << sdl::ArtKindName(kind);
        }
    }
    EXPECT_TRUE(sdl::IsAdditive(GameArt::Beam));
    EXPECT_FALSE(sdl::IsAdditive(GameArt::Gun));

    const Pixmap ice = MakeArt(GameArt::Ice);
    EXPECT_GT(Alpha(ice, ice.width / 2, ice.height / 2), 100);
    const Pixmap rock = MakeArt(GameArt::Rock);
    int lo = 255, hi = 0;
    for (int y = 0; y < rock.height; ++y)
        for (int x = 0; x < rock.width; ++x) {
            ASSERT_EQ(Alpha(rock, x, y), 255);
            lo = std::min<int>(lo, rock.At(x, y)[0]);
            hi = std::max<int>(hi, rock.At(x, y)[0]);
        }
    EXPECT_GT(hi - lo, 60);  // grain and craters, not a flat grey

    const Pixmap beam = MakeArt(GameArt::Beam);
    EXPECT_EQ(Alpha(beam, beam.width / 2, 0), 255);
    EXPECT_LT(Alpha(beam, 0, 0), 40);
    for (int y = 1; y < beam.height; ++y)
        for (int x = 0; x < beam.width; ++x) ASSERT_EQ(Alpha(beam, x, y), Alpha(beam, x, 0));

    sdl::ArtAtlas atlas;
    ASSERT_TRUE(atlas.Build()) << "the game's pictures fit the sheet with the engine's";
}

using GameArtDrawTest = sdl::test::DrawTest;

TEST_P(GameArtDrawTest, BeamGlowsAlongItsLongSideWithAWhiteHotCore) {
    RegisterArtKinds();
    GameObject* go = engine.scene().CreateObject("Beam");
    go->SetLocalRotation(90);  // lying on its side: the beam runs along x on screen
    go->AddComponent<SpriteRenderer>(Sprites::Register("test_game_beam", GameArt::Beam), Vec2{1.0f, 8.0f}, Color::Hex(0xFF2020));
    Frame();
    const sdl::test::Rgba core = At(0, 0);
    EXPECT_GT(core.r, 200);
    EXPECT_GT(core.g, 120);  // whiter than the tint
    const sdl::test::Rgba glow = At(0, 0.22f);
    EXPECT_GT(glow.r, glow.g + 40);  // the sides glow in the tint
    EXPECT_GT(At(3.5f, 0).r, 150);
    EXPECT_TRUE(Dark(At(0, 1.5f)));
}

TEST_P(GameArtDrawTest, AnIrregularOutlineShowsRockGrainARegularOneIsSmooth) {
    RegisterArtKinds();
    auto shapeAt = [&](float x, float jitter) {
        GameObject* go = engine.scene().CreateObject("Shape");
        go->SetLocalPosition({x, 0, 0});
        auto* shape = go->AddComponent<ShapeRenderer>();
        Random random(5);
        shape->SetRock(2.5f, 12, jitter, random);
        shape->SetColor(Color::Hex(0xC0C0C0));
        return shape;
    };
    shapeAt(-4, 0.2f);
    shapeAt(4, 0.0f);
    Frame();
    // How far the brightness goes up and down across each shape's middle beyond its overall
    // change: the grain's craters and noise, where a smooth fill only slopes one way.
    auto bumps = [&](float cx) {
        int sum = 0;
        for (int i = -40; i < 40; ++i) {
            const float x = cx + static_cast<float>(i) / kPixelsPerUnit;
            sum += std::abs(At(x + 1 / kPixelsPerUnit, 0.3f).g - At(x, 0.3f).g);
        }
        return sum - std::abs(At(cx + 40 / kPixelsPerUnit, 0.3f).g - At(cx - 40 / kPixelsPerUnit, 0.3f).g);
    };
    const int rock = bumps(-4), smooth = bumps(4);
    EXPECT_GT(rock, smooth + 30) << "rock " << rock << ", smooth " << smooth;
}

RB_DRAW_PATHS(GameArtDrawTest);

}  // namespace
}  // namespace rb::game
