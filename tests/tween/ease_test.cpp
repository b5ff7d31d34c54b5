// The ease curves: a table of known values, pinned ends, and the parameters of Back and Elastic.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/ease.h"

namespace {
using rb::Ease;
using rb::EvaluateEase;

// One row of the table: a curve and its value at t = 0.5. For example, InExpo gives 2^(10 * 0.5 -
// 10) = 0.03125 and OutQuint gives 1 - 0.5^5 = 0.96875.
struct EaseCase {
    Ease ease;
    float atHalf;
};

// Values at t = 0.5 worked out by hand from the curve definitions.
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuart, 0.0625f},      {Ease::OutQuint, 0.96875f},
    {Ease::InExpo, 0.03125f},   {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.1339746f},
    {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f}, {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, KnownValuesAtStartMiddleAndEnd) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(rb::EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        // Looser than at the ends, because the table values are rounded to seven decimals.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(EaseTest, EveryCurveIsPinnedAtItsEndsAndClampsItsInput) {
    // Walks the enum by number up to InOutBounce, so a curve added after that one would not be
    // covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(rb::EaseName(e));
        EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-6f);
        // Exact equality: an input outside 0 to 1 must give the very result of the nearer end.
        EXPECT_EQ(EvaluateEase(e, -3.0f), EvaluateEase(e, 0.0f));
        EXPECT_EQ(EvaluateEase(e, 7.0f), EvaluateEase(e, 1.0f));
        // NaN fails every comparison, so a clamp made of plain less and greater tests would let it
        // through. It has to count as 0.
        EXPECT_EQ(EvaluateEase(e, std::nanf("")), EvaluateEase(e, 0.0f));
    }
}

TEST(EaseTest, BackOvershootAndElasticShapeAreHonoured) {
    rb::EaseParams none;
    none.overshoot = 0;  // no swing back: a plain cubic
    // The cubic at one half is 0.5^3 = 0.125.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, none), 0.125f, 1e-6f);
    rb::EaseParams strong;
    strong.overshoot = 4;
    // At 0.3 the curve is still below zero, so a stronger overshoot means a lower value.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, strong), EvaluateEase(Ease::InBack, 0.3f));

    rb::EaseParams tall;
    tall.amplitude = 2;
    tall.period = 0.3f;
    float peakDefault = 0, peakTall = 0;
    // Samples 0.01 to 0.99 to find the highest point of each curve, since the peak moves with the
    // period.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        peakDefault = std::fmax(peakDefault, EvaluateEase(Ease::OutElastic, t));
        peakTall = std::fmax(peakTall, EvaluateEase(Ease::OutElastic, t, tall));
    }
    EXPECT_GT(peakDefault, 1.0f);
    EXPECT_GT(peakTall, peakDefault + 0.1f);
}

}  // namespace
