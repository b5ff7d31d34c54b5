// The main camera: finding it, and converting between world, viewport and screen points.
#include <gtest/gtest.h>

#include <cmath>

#include "render_fixture.h"

namespace rb::test {
namespace {

using RenderCameraTest = RenderTest;

// Checks the conversions between world units, viewport fractions and screen pixels, and the choice
// of the main camera. Expected values follow from one rule: the orthographic size is half the
// visible height, and the aspect times that size is half the width, so 9.6 and 1080 / 1920 give
// 9.6 x 0.5625 = 5.4. The screen size is static and shared by the cameras, while an aspect set by
// hand belongs to one camera. Camera::main depends on the tag, the enabled state and the order of
// enabling, and the free helper functions work through it.
void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(RenderCameraTest, PortraitReferenceScreenMapsCentreAndCornersBothWays) {
    ASSERT_EQ(Camera::screenWidth(), 1080);
    ASSERT_EQ(Camera::screenHeight(), 1920);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    EXPECT_NEAR(camera->HalfExtents().x, 5.4f, 1e-5f);

    // The last row, worked through: x = 2.7 in a width of 10.8 gives 0.5 + 0.25 = 0.75, and 0.75 x
    // 1080 = 810; y = -4.8 in a height of 19.2 gives 0.5 - 0.25 = 0.25, and 0.25 x 1920 = 480.
    struct Case {
        Vec3 world, viewport, screen;
    };
    // Screen origin is the bottom-left corner; z is the distance in front of the camera (at -10).
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10}, {540, 960, 10}},
        {{-5.4f, -9.6f, 0}, {0, 0, 10}, {0, 0, 10}},
        {{5.4f, 9.6f, 0}, {1, 1, 10}, {1080, 1920, 10}},
        {{5.4f, -9.6f, 0}, {1, 0, 10}, {1080, 0, 10}},
        {{-5.4f, 9.6f, 5}, {0, 1, 15}, {0, 1920, 15}},
        {{2.7f, -4.8f, 0}, {0.75f, 0.25f, 10}, {810, 480, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        // Pixel values run up to 1920, where float rounding is coarser, hence the wider tolerance.
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(RenderCameraTest, ConversionsFollowTheCameraAndRoundTrip) {
    cameraObject->SetPosition({3, -2, -10});
    camera->SetOrthographicSize(12.3f);
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {3, -2, 0});
    // Some of these points lie off the screen, such as x = 1500 or y = -20: conversions must carry
    // on past the edges and not clamp.
    for (float sx : {0.0f, 17.0f, 540.0f, 1079.0f, 1500.0f}) {
        for (float sy : {-20.0f, 0.0f, 333.0f, 1920.0f}) {
            Vec3 world = camera->ScreenToWorldPoint({sx, sy, 10});
            ExpectNear(camera->WorldToScreenPoint(world), {sx, sy, 10}, 2e-3f);
            Vec3 vp = camera->WorldToViewportPoint(world);
            ExpectNear(camera->ViewportToWorldPoint(vp), world);
        }
    }
}

TEST_F(RenderCameraTest, ScreenSizeDrivesAspectAndPixelsAndResetsWithTheNextEngine) {
    Camera::SetScreenSize(1440, 1920);  // a 3:4 tablet
    EXPECT_EQ(camera->pixelWidth(), 1440);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    // With an aspect of 0.75 the half width is 9.6 x 0.75 = 7.2, so x = 7.2 is the right edge,
    // pixel 1440, at half height, pixel 960.
    ExpectNear(camera->WorldToScreenPoint({7.2f, 0, 0}), {1440, 960, 10});
    camera->SetAspect(0.5f);  // a fixed aspect wins over the screen
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
    camera->ResetAspect();
    Camera::SetScreenSize(0, 0);  // minimised: stays finite
    EXPECT_TRUE(std::isfinite(camera->WorldToScreenPoint({1, 1, 0}).x));
}

TEST(RenderCameraStaticsTest, ScreenSizeStartsAtTheReferenceInEveryEngine) {
    {
        // The size is static, so 300 x 200 would carry over into the second engine if nothing
        // reset it.
        Engine first;
        Camera::SetScreenSize(300, 200);
        EXPECT_EQ(Camera::screenWidth(), 300);
    }
    Engine second;
    EXPECT_EQ(Camera::screenWidth(), Camera::kDefaultScreenWidth);
    EXPECT_EQ(Camera::screenHeight(), Camera::kDefaultScreenHeight);
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledTaggedCameraAndIsFoundAgainWhenGone) {
    EXPECT_EQ(Camera::main(), camera);

    GameObject* untagged = scene.CreateObject("ui camera");
    untagged->AddComponent<Camera>();
    GameObject* second = scene.CreateObject("second");
    second->SetTag("MainCamera");
    Camera* backup = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);

    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), backup);
    camera->SetEnabled(true);  // enabled again, but now after the backup
    EXPECT_EQ(Camera::main(), backup);

    second->SetActive(false);
    EXPECT_EQ(Camera::main(), camera);
    // Coming back puts this camera behind the first one, so only the destruction below can make it
    // the main camera again.
    second->SetActive(true);

    Destroy(cameraObject);
    // Destroy is completed by the step, so the lookup is checked after it.
    engine.Step(kDt);
    EXPECT_EQ(Camera::main(), backup);
    second->SetTag("Untagged");
    // The untagged camera is still enabled but does not count, and the tag change takes effect
    // without enabling anything again.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderCameraTest, ScreenHelpersUseTheMainCameraAndFailWithoutOne) {
    // Marker values, so that the failing calls further down can be seen to leave the output as it
    // was.
    Vec2 out{123, 456};
    ASSERT_TRUE(ScreenToWorld({1080, 1920}, out));
    EXPECT_NEAR(out.x, 5.4f, 1e-4f);
    EXPECT_NEAR(out.y, 9.6f, 1e-4f);
    ASSERT_TRUE(WorldToScreen({0, 0, 0}, out));
    EXPECT_NEAR(out.x, 540, 1e-3f);
    ASSERT_TRUE(WorldToViewport({-5.4f, 0, 0}, out));
    EXPECT_NEAR(out.x, 0, 1e-5f);

    cameraObject->SetActive(false);
    out = {123, 456};
    EXPECT_FALSE(ScreenToWorld({0, 0}, out));
    EXPECT_FALSE(WorldToScreen({0, 0, 0}, out));
    EXPECT_EQ(out, (Vec2{123, 456}));
}

}  // namespace
}  // namespace rb::test
