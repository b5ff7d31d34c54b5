// Where the reference screen sits in windows of other shapes and densities, and that a window
// point and the drawn picture agree on where a reference point is.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/raster/letterbox.h"

namespace rb::sdl {
namespace {

TEST(SdlLetterboxTest, FitsTheReferenceScreenIntoAnyWindowKeepingItsShape) {
    struct Case {
        int outW, outH, windowW;
        float scale, offsetX, offsetY, pointsToOutput;
    };
    const Case cases[] = {
        {540, 960, 540, 0.5f, 0, 0, 1},         // the default window: exact, no bars
        {1000, 960, 1000, 0.5f, 230, 0, 1},     // wider: bars left and right
        {540, 1200, 540, 0.5f, 0, 120, 1},      // taller: bars above and below
        {1080, 1920, 540, 1.0f, 0, 0, 2},       // high density: twice the pixels of the points
        {541, 961, 541, 961.0f / 1920, 0, 0, 1},  // the height binds by a hair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.outW << "x" << c.outH);
        const Letterbox lb = Letterbox::Fit(c.outW, c.outH, 1080, 1920, c.windowW);
        EXPECT_FLOAT_EQ(lb.scale, c.scale);
        EXPECT_FLOAT_EQ(lb.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(lb.offsetY, c.offsetY);
        EXPECT_FLOAT_EQ(lb.pointsToOutput, c.pointsToOutput);
    }
}

TEST(SdlLetterboxTest, WindowPointsLandOnTheReferencePointDrawnThere) {
    // A high-density window with bars on both sides.
    const Letterbox lb = Letterbox::Fit(2400, 1920, 1080, 1920, 1200);
    for (Vec2 ref : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{540, 960}, Vec2{100, 1800}}) {
        const Vec2 out = lb.ToOutput(ref);
        const Vec2 back = lb.WindowToReference({out.x / 2, out.y / 2});
        EXPECT_NEAR(back.x, ref.x, 1e-3f);
        EXPECT_NEAR(back.y, ref.y, 1e-3f);
    }
    // y flips: the top of the window is the top of the game's screen (y = 1920).
    EXPECT_NEAR(lb.ToOutput({0, 1920}).y, 0.0f, 1e-3f);
    EXPECT_NEAR(lb.ToOutput({0, 0}).y, 1920.0f, 1e-3f);
}

TEST(SdlLetterboxTest, PointsOnTheBarsClampToTheEdgeOfThePicture) {
    const Letterbox lb = Letterbox::Fit(1000, 960, 1080, 1920, 1000);
    const Vec2 leftBar = lb.WindowToReference({10, 480});
    EXPECT_FALSE(lb.InsideReference(leftBar));
    const Vec2 clamped = lb.WindowToReferenceClamped({10, 480});
    EXPECT_EQ(clamped.x, 0.0f);
    EXPECT_NEAR(clamped.y, 960.0f, 1e-3f);
    EXPECT_EQ(lb.WindowToReferenceClamped({999, -50}), (Vec2{1080, 1920}));
}

TEST(SdlLetterboxTest, SafeAreaInsetsCountOnlyWhereTheyReachPastTheBars) {
    struct Case {
        int outW, outH, windowW;
        Letterbox::Insets window, reference;
    };
    const Case cases[] = {
        // A phone of 390 x 844 points at 3x: bars of 226 pixels above and below. A 47-point notch
        // (141 pixels) stays on the bar; a 100-point one reaches 74 pixels onto the picture.
        {1170, 2532, 390, {0, 34, 0, 47}, {0, 0, 0, 0}},
        {1170, 2532, 390, {0, 0, 0, 100}, {0, 0, 0, 74 / (1170.0f / 1080)}},
        // No bars: every inset is on the picture, scaled to the reference.
        {540, 960, 540, {10, 20, 30, 40}, {20, 40, 60, 80}},
        // Bars at the sides (a landscape-ish window): side insets vanish into them.
        {1000, 960, 1000, {200, 0, 240, 0}, {0, 0, 20, 0}},
        // Nonsense from the page (negative, not a number, larger than the screen) stays inside.
        {540, 960, 540, {-5, NAN, 1e9f, INFINITY}, {0, 0, 1080, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.outW << "x" << c.outH << " top " << c.window.top);
        const Letterbox::Insets r = Letterbox::Fit(c.outW, c.outH, 1080, 1920, c.windowW).WindowInsetsToReference(c.window);
        EXPECT_NEAR(r.left, c.reference.left, 1e-2f);
        EXPECT_NEAR(r.bottom, c.reference.bottom, 1e-2f);
        EXPECT_NEAR(r.right, c.reference.right, 1e-2f);
        EXPECT_NEAR(r.top, c.reference.top, 1e-2f);
    }
}

}  // namespace
}  // namespace rb::sdl
