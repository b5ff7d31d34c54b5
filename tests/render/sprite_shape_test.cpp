// Sprite ids and shape outlines: the data the drawing backend reads.
#include <gtest/gtest.h>

#include <vector>

#include "render_fixture.h"

namespace rb::test {
namespace {

TEST(RenderSpritesTest, NamesInternToStableIdsAndBack) {
    const SpriteId a = Sprites::Id("test_meteor_big");
    const SpriteId b = Sprites::Id("test_spark");
    EXPECT_FALSE(a.IsNone());
    EXPECT_NE(a, b);
    EXPECT_EQ(Sprites::Id("test_meteor_big"), a);
    EXPECT_EQ(Sprites::Name(a), "test_meteor_big");
    EXPECT_EQ(Sprites::Find("test_spark"), b);

    // Taken after both names are registered, so an unchanged count below shows that the failed
    // lookup added no entry.
    const std::size_t count = Sprites::Count();
    EXPECT_TRUE(Sprites::Find("test_never_registered").IsNone());
    EXPECT_EQ(Sprites::Count(), count) << "Find does not register";
    EXPECT_TRUE(Sprites::Id("").IsNone());
    EXPECT_EQ(Sprites::Name(SpriteId{}), "");
    // One past the count is an id no name holds yet. The cast is needed because braces refuse to
    // narrow size_t to uint16_t.
    EXPECT_EQ(Sprites::Name(SpriteId{static_cast<uint16_t>(count + 1)}), "");

    // Ids outlive an engine: a new one does not reset them.
    { Engine engine; }
    EXPECT_EQ(Sprites::Id("test_meteor_big"), a);
}

TEST(RenderSpritesTest, ArtIsWhatThePictureWasRegisteredWithNeverGuessedFromItsName) {
    // Names that once would have picked their art by a word in them.
    const SpriteId beam = Sprites::Id("test_art_beam");
    // Holds only while nothing earlier in the process has given this name art, since registrations
    // outlive engines.
    EXPECT_FALSE(Sprites::HasArt(beam));
    // The second argument is the fallback for a sprite without art. Asking with two different
    // kinds shows that the answer is the caller's fallback, not a fixed default.
    EXPECT_EQ(Sprites::Art(beam, ArtKind::Panel), ArtKind::Panel);
    EXPECT_EQ(Sprites::Art(beam, ArtKind::Square), ArtKind::Square);

    const SpriteArt table[] = {{"test_art_beam", ArtKind::Ring}, {"test_art_new", ArtKind::Nebula}};
    Sprites::Register(table);
    EXPECT_EQ(Sprites::Art(beam, ArtKind::Panel), ArtKind::Ring) << "the id handed out before keeps its slot";
    const SpriteId fresh = Sprites::Find("test_art_new");
    ASSERT_FALSE(fresh.IsNone()) << "registering art registers the name";
    EXPECT_EQ(Sprites::Art(fresh, ArtKind::Panel), ArtKind::Nebula);

    EXPECT_EQ(Sprites::Register("test_art_beam", GameArtKind(3)), beam);
    EXPECT_EQ(Sprites::Art(beam, ArtKind::Panel), GameArtKind(3)) << "registering again replaces";

    // Nothing to register, and ids that name nothing, have no art.
    EXPECT_TRUE(Sprites::Register("", ArtKind::Glow).IsNone());
    // kMaxArtKinds is the first value out of range, and the none id that comes back is how the
    // refusal is reported.
    EXPECT_TRUE(Sprites::Register("test_art_bad", static_cast<ArtKind>(kMaxArtKinds)).IsNone());
    EXPECT_FALSE(Sprites::HasArt(SpriteId{}));
    EXPECT_FALSE(Sprites::HasArt(SpriteId{static_cast<uint16_t>(Sprites::Count() + 1)}));

    { Engine engine; }
    EXPECT_EQ(Sprites::Art(beam, ArtKind::Panel), GameArtKind(3)) << "art outlives an engine, like the ids";
}

using RenderShapeTest = RenderTest;

TEST_F(RenderShapeTest, OutlinesAreCappedAndRocksRepeatWithTheSeed) {
    auto* shape = scene.CreateObject("rock")->AddComponent<ShapeRenderer>();
    // Has to stay above kMaxVertices, or the outline would fit whole and the cap would go
    // untested.
    std::vector<Vec2> many(40, Vec2{1, 0});
    shape->SetVertices(many);
    EXPECT_EQ(shape->vertices().size(), ShapeRenderer::kMaxVertices);

    shape->SetRegularPolygon(2, 4);  // a diamond through (2, 0), (0, 2), ...
    shape->gameObject().SetPosition({1, 1, 0});
    // Bounds are in world space: the corner at x = -2 moves by 1 to -1, and the one at y = 2 moves
    // to 3.
    Bounds2 b = shape->bounds();
    EXPECT_NEAR(b.min.x, -1, 1e-5f);
    EXPECT_NEAR(b.max.y, 3, 1e-5f);

    // Each call starts a fresh generator, so only the seed can change the outline. The points are
    // copied out because the renderer dies on return.
    auto rock = [](uint64_t seed) {
        Random r(seed);
        ShapeRenderer s;
        s.SetRock(1.0f, 11, 0.4f, r);
        return std::vector<Vec2>(s.vertices().begin(), s.vertices().end());
    };
    const auto first = rock(3);
    EXPECT_EQ(first, rock(3));
    EXPECT_NE(first, rock(4));
    // An empty outline would pass the loop below without checking anything.
    ASSERT_EQ(first.size(), 11u);
    for (Vec2 v : first) {
        EXPECT_LE(v.Length(), 1.0f + 1e-5f);
        // Radius 1 with jitter 0.4 leaves corners between 1 - 0.4 = 0.6 and 1, give or take
        // rounding.
        EXPECT_GE(v.Length(), 0.6f - 1e-5f);
    }
}

}  // namespace
}  // namespace rb::test
