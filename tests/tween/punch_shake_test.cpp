// Punch and shake: the path they take, that they end where they began, and their bounds.
#include "tween/tween_fixture.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace rb::test {
namespace {

TEST_F(TweenTest, PunchSwingsOutAndBackShrinkingAndEndsOnTheStart) {
    struct Case { float elasticity; float at[4]; };
    // 4 swings (vibrato 4 over 1 s), linear: waypoints +1, -2/3 e, +1/3, 0 times the strength.
    const Case cases[] = {
        {1.0f, {20, -40.0f / 3, 20.0f / 3, 0}},
        {0.5f, {20, -20.0f / 3, 20.0f / 3, 0}},
        {0.0f, {20, 0, 20.0f / 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elasticity);
        GameObject* g = Make();
        g->SetLocalRotation(30);
        tw::PunchRotation(g, 20.0f, 1.0f, 4, c.elasticity).SetEase(Ease::Linear);
        for (float expected : c.at) {
            Step(0.25f);
            EXPECT_NEAR(g->localRotation(), 30 + expected, 1e-4f);
        }
    }
}

TEST_F(TweenTest, PunchScaleWorksPerAxisFromTheCurrentScale) {
    GameObject* g = Make();
    g->SetLocalScale({2, 2, 1});
    tw::PunchScale(g, {0.5f, -0.5f, 0}, 0.5f, 4).SetEase(Ease::Linear);  // 2 swings
    Step(0.25f);
    EXPECT_EQ(g->localScale(), (Vec3{2.5f, 1.5f, 1}));
    Step(0.25f);
    EXPECT_EQ(g->localScale(), (Vec3{2, 2, 1}));
}

// The normalised distance of an offset from the centre of the strength ellipse.
float Reach(Vec3 offset, Vec3 strength) {
    return std::sqrt((offset.x / strength.x) * (offset.x / strength.x) + (offset.y / strength.y) * (offset.y / strength.y));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesOutAndEndsOnTheStart) {
    const Vec3 home{1, -1, 5};
    const Vec3 strength{0.5f, 0.25f, 0};
    for (bool fadeOut : {false, true}) {
        SCOPED_TRACE(fadeOut);
        GameObject* g = Make("g", home);
        tw::ShakePosition(g, 1.0f, strength, 8, 90, fadeOut).SetEase(Ease::Linear);
        for (int k = 1; k < 8; ++k) {  // each frame lands on waypoint k of 8
            Step(0.125f);
            const Vec3 off = g->position() - home;
            EXPECT_FLOAT_EQ(off.z, 0.0f);
            const float expected = fadeOut ? static_cast<float>(8 - k) / 7 : 1.0f;
            EXPECT_NEAR(Reach(off, strength), expected, 1e-4f) << "waypoint " << k;
        }
        Step(0.125f);
        EXPECT_EQ(g->position(), home);
    }
}

TEST_F(TweenTest, ShakeBetweenWaypointsNeverLeavesTheStrengthAndJumpsBackAndForth) {
    GameObject* g = Make();
    const float degrees = 15;
    tw::ShakeRotation(g, 0.5f, degrees, 40, 30, false).SetEase(Ease::Linear);  // 20 waypoints
    float previous = 0;
    int reversals = 0;
    for (int i = 0; i < 20; ++i) {
        Step(0.025f);
        const float r = g->localRotation();
        EXPECT_LE(std::fabs(r), degrees + 1e-3f);
        if (i > 0 && i < 19 && (r > 0) != (previous > 0)) ++reversals;
        previous = r;
    }
    // Randomness 30 keeps each jump within 30 degrees of straight back: the sign mostly flips.
    EXPECT_GE(reversals, 12);
    EXPECT_NEAR(g->localRotation(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace rb::test
