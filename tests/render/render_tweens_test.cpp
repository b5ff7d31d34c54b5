// Colour and alpha tweens on renderers and particle start colours.
#include <gtest/gtest.h>

#include "platform/render/render_tweens.h"
#include "platform/tween/tween.h"
#include "render_fixture.h"

namespace rb::test {
namespace {

using RenderTweensTest = RenderTest;

TEST_F(RenderTweensTest, TintAndFadeReachTheirEndsAndLeaveTheOtherChannelsAlone) {
    auto* sprite = MakeSprite({0, 0, 0})->GetComponent<SpriteRenderer>();
    sprite->SetColor({1, 1, 1, 1});
    tw::Tint(sprite, {1, 0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    // Thirty steps of 1/60 s cover half of the one-second linear tween, so green has gone from 1
    // to about 0.5. The 0.02 tolerance leaves room for one frame of offset, about 0.017.
    Step(30);
    EXPECT_NEAR(sprite->color().g, 0.5f, 0.02f);
    EXPECT_NEAR(sprite->color().r, 1.0f, 1e-5f);
    // One frame more than the remaining 30, so rounding in the summed steps cannot leave the tween
    // just short of its end and the exact comparison holds.
    Step(31);
    EXPECT_EQ(sprite->color(), (Color{1, 0, 0, 1}));

    tw::Fade(sprite, 0, 0.5f).SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(sprite->color().a, 0.5f, 0.02f);
    EXPECT_EQ(sprite->color().r, 1.0f);
    Step(16);
    EXPECT_EQ(sprite->color().a, 0.0f);

    auto* shape = scene.CreateObject("rock")->AddComponent<ShapeRenderer>();
    tw::RingColor(shape, {0, 0, 1, 1}, 0.2f);
    Step(20);
    EXPECT_EQ(shape->ringColor(), (Color{0, 0, 1, 1}));
}

TEST_F(RenderTweensTest, KillByComponentAndDestroyingItStopTheTween) {
    auto* a = MakeSprite({0, 0, 0})->GetComponent<SpriteRenderer>();
    auto* b = MakeSprite({1, 0, 0})->GetComponent<SpriteRenderer>();
    tw::Fade(a, 0, 1.0f);
    tw::Fade(b, 0, 1.0f);
    Step(10);
    EXPECT_TRUE(tw::IsTweening(a));
    // Kill returns how many tweens it stopped: only the fade on a counts, not the one on b.
    EXPECT_EQ(tw::Kill(a), 1);
    const float held = a->color().a;
    Destroy(&b->gameObject());
    Step(60);  // b's tween is dropped with it; nothing writes to the dead sprite (ASan would say)
    EXPECT_EQ(a->color().a, held);
    EXPECT_FALSE(tw::IsTweening(a));
    EXPECT_TRUE(tw::Tint(nullptr, {}, 1).IsEmpty());
}

TEST_F(RenderTweensTest, StartColourTweenColoursOnlyParticlesEmittedLater) {
    // Nothing plays by itself, so the two Emit calls are the only source of particles, and the 10
    // s lifetime keeps the first alive until the final count.
    auto* ps = scene.CreateObject("sparks")->AddComponent<ParticleSystem>(
        ParticleSettings{.playOnAwake = false, .startLifetime = 10, .startColor = {1, 1, 1, 1}});
    ps->Emit(1);
    tw::StartColor(ps, {0, 1, 0, 1}, 0.25f);
    // 20 frames last about 0.33 s, past the 0.25 s tween, so the second particle gets the final
    // colour.
    Step(20);
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->particles()[0].startColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(ps->particles()[1].startColor, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace rb::test
