// The game's entries in the engine's registries: every sound of the game's list has a recipe that
// is short, audible and within full scale, the loops join seamlessly, and every picture the built
// scene shows has its art registered (none is left to a fallback).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "frame/frame_fixture.h"
#include "frame/sound_controller.h"
#include "meteors/meteor_controller.h"
#include "platform/art/art_kinds.h"
#include "platform/audio/sound_recipes.h"
#include "platform/render/particle_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/audio/audio_synth.h"
#include "platform/ui/image.h"
#include "scene/game_art.h"
#include "scene/game_scene.h"
#include "scene/game_tables.h"

namespace rb::game {
namespace {

float Peak(const sdl::SynthClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::fmax(p, std::fabs(s));
    return p;
}

TEST(GameTablesTest, EverySoundOfTheListHasARecipeThatIsShortAudibleAndWithinFullScale) {
    RegisterSoundRecipes();
    for (int i = 0; i < kSoundCount; ++i) {
        const std::string_view name = SoundClipName(static_cast<Sounds>(i));
        SCOPED_TRACE(name);
        const SoundRecipe* recipe = SoundRecipes::Find(name);
        ASSERT_NE(recipe, nullptr);
        const sdl::SynthClip c = sdl::SynthesizeClip(*recipe, 44100);
        EXPECT_FALSE(c.loop);
        EXPECT_GT(c.seconds(), 0.03f);
        EXPECT_LT(c.seconds(), 1.5f);
        EXPECT_GT(Peak(c), 0.1f);
        EXPECT_LE(Peak(c), 1.0f);
        EXPECT_LT(std::fabs(c.samples.back()), 0.05f);  // it dies away instead of stopping mid-wave
    }
}

TEST(GameTablesTest, TheTwoLoopsJoinTheirEndToTheirStartAndStayUnderTheEffects) {
    RegisterSoundRecipes();
    for (std::string_view name : {"MainLaserLoop", "MiningLoop"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(SoundRecipes::Find(name), nullptr);
        const sdl::SynthClip c = sdl::SynthesizeClip(name, 44100);
        ASSERT_TRUE(c.loop);
        EXPECT_GT(c.seconds(), 1.0f);
        EXPECT_LT(Peak(c), 0.6f);
        float largestStep = 0;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            largestStep = std::fmax(largestStep, std::fabs(c.samples[i] - c.samples[i - 1]));
        EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), largestStep * 1.5f);
    }
}

using GameScenePicturesTest = frame_test::FrameTest;

TEST_F(GameScenePicturesTest, EveryPictureTheSceneShowsHasItsArtRegistered) {
    BuildGameScene(*engine, LaunchOptions{});
    StepFrames(600);  // meteors spawn and pools fill
    int checked = 0;
    auto expectArt = [&](SpriteId id, const GameObject& where) {
        if (id.IsNone()) return;
        ++checked;
        EXPECT_TRUE(Sprites::HasArt(id)) << "\"" << Sprites::Name(id) << "\" on " << where.Name();
        // and its art kind a painter, or the sheet has no picture for it
        EXPECT_TRUE(sdl::ArtKinds::Has(Sprites::Art(id, ArtKind::Square))) << "\"" << Sprites::Name(id) << "\"";
    };
    Scene& scene = engine->scene();
    for (const SpriteRenderer* r : scene.FindObjectsOfTypeAll<SpriteRenderer>()) expectArt(r->sprite(), r->gameObject());
    for (const Image* r : scene.FindObjectsOfTypeAll<Image>()) expectArt(r->sprite(), r->gameObject());
    for (const ParticleSystem* r : scene.FindObjectsOfTypeAll<ParticleSystem>()) expectArt(r->settings().sprite, r->gameObject());
    int overlays = 0;
    for (const ShapeRenderer* r : scene.FindObjectsOfTypeAll<ShapeRenderer>()) {
        expectArt(r->sprite(), r->gameObject());
        // The meteors' freeze overlay is the frosted picture; their other shapes are bare rock.
        if (!r->gameObject().GetComponentInParent<MeteorController>()) continue;
        if (r->gameObject().Name() == "Ice") {
            ++overlays;
            EXPECT_EQ(Sprites::Art(r->sprite(), ArtKind::Square), GameArt::Ice);
        } else {
            EXPECT_TRUE(r->sprite().IsNone()) << r->gameObject().Name();
        }
    }
    EXPECT_GT(overlays, 0);
    EXPECT_GT(checked, 20);  // the walk found the scene's pictures at all
}

}  // namespace
}  // namespace rb::game
