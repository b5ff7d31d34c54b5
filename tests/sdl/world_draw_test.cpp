// Drawing the world through the main camera into an offscreen picture: sprites land where the
// camera puts them, in drawing order, tinted; rocks show their ring in the ring's colour; a shape
// shows the picture it names; a kind's own layout draws it; kinds added late show; the camera's
// move moves the picture; bars fill what the reference screen does not cover.
#include <gtest/gtest.h>

#include "offscreen_fixture.h"
#include "platform/art/art_kinds.h"
#include "platform/draw/world_art.h"
#include "platform/render/particle_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"

namespace rb::sdl::test {
namespace {

class SdlWorldDrawTest : public DrawTest {
protected:
    SpriteRenderer* Square(Vec3 at, Vec2 size, Color color, int layer = 0) {
        GameObject* go = engine.scene().CreateObject("Square");
        go->SetLocalPosition(at);
        // No picture: a plain rectangle in the colour.
        auto* r = go->AddComponent<SpriteRenderer>(SpriteId{}, size, color);
        r->SetSortingLayer(layer);
        return r;
    }
};

TEST_P(SdlWorldDrawTest, SpriteCoversItsRectangleWhereTheCameraShowsIt) {
    Square({2, 3, 0}, {2, 2}, Color::Hex(0xFF0000));
    Frame();
    EXPECT_TRUE(Reddish(At(2, 3)));
    EXPECT_TRUE(Reddish(At(1.2f, 2.2f)));
    EXPECT_FALSE(Reddish(At(3.4f, 3)));
    EXPECT_FALSE(Reddish(At(0, 0)));
    // The camera moves: the picture moves the other way.
    camera->gameObject().SetPosition({2, 3, -10});
    Frame();
    EXPECT_TRUE(Reddish(At(0, 0)));
    EXPECT_FALSE(Reddish(At(2, 3)));
}

TEST_P(SdlWorldDrawTest, SortingLayerDecidesWhatIsOnTopAndAlphaBlends) {
    SpriteRenderer* red = Square({0, 0, 0}, {2, 2}, Color::Hex(0xFF0000), 1);
    SpriteRenderer* blue = Square({0, 0, 0}, {2, 2}, Color::Hex(0x0000FF), 2);
    Frame();
    EXPECT_TRUE(Bluish(At(0, 0)));
    blue->SetSortingLayer(0);
    Frame();
    EXPECT_TRUE(Reddish(At(0, 0)));
    // Half-transparent red over blue: some of each.
    red->SetAlpha(0.5f);
    Frame();
    const Rgba mixed = At(0, 0);
    EXPECT_GT(mixed.r, 90);
    EXPECT_GT(mixed.b, 90);
    red->SetAlpha(0);
    Frame();
    EXPECT_TRUE(Bluish(At(0, 0)));
}

TEST_P(SdlWorldDrawTest, RockShowsItsFillInsideAndItsRingColourAlongTheEdge) {
    GameObject* go = engine.scene().CreateObject("Meteor");
    auto* rock = go->AddComponent<ShapeRenderer>();
    Random random(3);
    rock->SetRock(3.0f, 12, 0.15f, random);
    rock->SetColor(Color::Hex(0x808080));
    rock->SetRingColor(Color::Hex(0x00FF00));
    rock->SetRingWidth(0.8f);
    Frame();
    const Rgba centre = At(0, 0);
    EXPECT_GT(centre.r, 60);  // grey rock: no channel far above the others
    EXPECT_LT(std::abs(centre.r - centre.g), 40);
    // The rock's radius is between 2.55 and 3; the band is the outer 0.8 of it.
    int green = 0;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * kPi / 8;
        const Rgba p = At(2.2f * std::cos(a), 2.2f * std::sin(a));
        if (p.g > p.r + 50 && p.g > p.b + 50) ++green;  // the band's colour under the rock's grain
    }
    EXPECT_GE(green, 13);
    EXPECT_TRUE(Dark(At(3.4f, 0)));
    // A new layer colour shows at once.
    rock->SetRingColor(Color::Hex(0xFF0000));
    Frame();
    EXPECT_TRUE(Reddish(At(0, 2.2f)));
}

TEST_P(SdlWorldDrawTest, AShapeShowsThePictureItNamesNotOneGuessedFromItsObjectsName) {
    // A pale blue picture that lets half of what is behind it through.
    constexpr ArtKind frostKind = static_cast<ArtKind>(kMaxArtKinds - 5);
    ASSERT_TRUE(ArtKinds::Register(frostKind, {"test_world_frost", [] {
        Pixmap p = MakeArt(ArtKind::Square);
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
            p.rgba[i] = 200;
            p.rgba[i + 1] = 230;
            p.rgba[i + 3] = 128;
        }
        return p;
    }, false}));
    const SpriteId frost = Sprites::Register("test_world_frost", frostKind);
    Square({0, 0, 0}, {12, 6}, Color::Hex(0xFF0000));  // behind both
    auto rockAt = [&](const char* name, float x) {
        GameObject* go = engine.scene().CreateObject(name);
        go->SetLocalPosition({x, 0, 0});
        auto* shape = go->AddComponent<ShapeRenderer>();
        Random random(4);
        shape->SetRock(2.0f, 12, 0.15f, random);
        shape->SetColor(Color::White());
        shape->SetSortingLayer(1);
        return shape;
    };
    rockAt("Ice", -3);                        // named for ice, but shows no picture: solid rock
    rockAt("Plain", 3)->SetSprite(frost);     // the frosted overlay lets what is behind show
    Frame();
    const Rgba rock = At(-3, 0), ice = At(3, 0);
    EXPECT_LT(std::abs(rock.r - rock.g), 40) << "grey rock covers the red";
    EXPECT_GT(ice.r, ice.g + 40) << "red shows through the ice";
    EXPECT_GT(ice.b, 90) << "and the ice is pale blue over it";
}

TEST_P(SdlWorldDrawTest, ParticlesAppearAroundTheirEmitter) {
    GameObject* go = engine.scene().CreateObject("Sparks");
    go->SetLocalPosition({-4, -5, 0});
    auto* sparks = go->AddComponent<ParticleSystem>(ParticleSettings{
        .maxParticles = 40, .loop = false, .startSpeed = {0.0f}, .startSize = {0.8f},
        .startColor = Color::Hex(0xFFFF00), .rateOverTime = 0, .shape = ParticleShape::Point});
    engine.Step(1.0f / 60.0f);
    sparks->Emit(40);
    Frame();
    const Rgba p = At(-4, -5);
    EXPECT_GT(p.r, 120);
    EXPECT_GT(p.g, 120);
    EXPECT_TRUE(Dark(At(4, 5)));
}

TEST_P(SdlWorldDrawTest, AKindWithALayoutOfItsOwnIsDrawnByItAndPlainWithout) {
    // A layout that draws the picture over the right half of the sprite's rectangle only.
    constexpr ArtKind kind = static_cast<ArtKind>(kMaxArtKinds - 3);
    ASSERT_TRUE(ArtKinds::Register(kind, {"test_world_layout", [] { return MakeArt(ArtKind::Square); }, false}));
    WorldArt::SetSpriteLayout(kind, [](const SpriteQuad& s) {
        LocalQuad(s.ctx, s.m, s.region, {(s.lo.x + s.hi.x) * 0.5f, s.lo.y}, s.hi, s.t0, s.t1, s.color);
    });
    GameObject* go = engine.scene().CreateObject("Laid");
    go->AddComponent<SpriteRenderer>(Sprites::Register("test_world_layout", kind), Vec2{4, 2}, Color::Hex(0xFF0000));
    Frame();
    EXPECT_TRUE(Reddish(At(1, 0)));
    EXPECT_TRUE(Dark(At(-1, 0)));
    WorldArt::SetSpriteLayout(kind, nullptr);
    Frame();
    EXPECT_TRUE(Reddish(At(1, 0)));
    EXPECT_TRUE(Reddish(At(-1, 0)));
}

TEST_P(SdlWorldDrawTest, AKindAddedAfterTheWindowOpenedShowsFromTheNextFrame) {
    // The sheet was painted when the picture was made; these kinds come later, as the game's do.
    constexpr ArtKind kind = static_cast<ArtKind>(kMaxArtKinds - 4), never = static_cast<ArtKind>(kMaxArtKinds - 6);
    ASSERT_FALSE(ArtKinds::Has(never));
    GameObject* go = engine.scene().CreateObject("Late");
    go->AddComponent<SpriteRenderer>(Sprites::Register("test_world_late", kind), Vec2{4, 4}, Color::Hex(0x00FF00));
    GameObject* other = engine.scene().CreateObject("Never");
    other->SetLocalPosition({0, -6, 0});
    other->AddComponent<SpriteRenderer>(Sprites::Register("test_world_never", never), Vec2{4, 4}, Color::Hex(0x00FF00));
    ASSERT_TRUE(ArtKinds::Register(kind, {"test_world_late", [] { return MakeArt(ArtKind::Square); }, false}));
    Frame();
    EXPECT_TRUE(Greenish(At(-1, 1)));
    EXPECT_TRUE(Greenish(At(1, 1)));
    EXPECT_TRUE(Greenish(At(1, -5))) << "a kind with no painter: the drawer's fallback tile";
    // Replaced by a picture opaque on its left half only.
    ASSERT_TRUE(ArtKinds::Register(kind, {"test_world_late", [] {
        Pixmap p = MakeArt(ArtKind::Square);
        for (int y = 0; y < p.height; ++y)
            for (int x = p.width / 2; x < p.width; ++x) p.At(x, y)[3] = 0;
        return p;
    }, false}));
    Frame();
    EXPECT_TRUE(Greenish(At(-1, 1)));
    EXPECT_TRUE(Dark(At(1, 1)));
}

RB_DRAW_PATHS(SdlWorldDrawTest);

class SdlLetterboxDrawTest : public DrawTest {
protected:
    SdlLetterboxDrawTest() : DrawTest(800, 960) {}
};

TEST_P(SdlLetterboxDrawTest, AWiderOutputGetsBlackBarsBesideThePicture) {
    camera->SetBackgroundColor(Color::Hex(0x203060));
    Frame();
    const int bar = static_cast<int>(screen.letterbox().offsetX);
    EXPECT_EQ(bar, 130);
    for (int y : {5, 480, 950}) {
        const Rgba left = screen.Pixel(bar / 2, y), right = screen.Pixel(800 - bar / 2, y);
        EXPECT_EQ(left.r + left.g + left.b, 0);
        EXPECT_EQ(right.r + right.g + right.b, 0);
        const Rgba inside = screen.Pixel(400, y);
        EXPECT_GT(inside.b, 20);
    }
}

RB_DRAW_PATHS(SdlLetterboxDrawTest);

}  // namespace
}  // namespace rb::sdl::test
