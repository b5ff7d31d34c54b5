// The two camera-size rules and the fly-in: sizes by aspect and notch, where the fly-in stops,
// what it switches off, and the inert case without an "EndCameraX" object.
#include <gtest/gtest.h>

#include "shell/camera_controller.h"
#include "shell/camera_manager.h"
#include "shell/parallax_controller.h"
#include "shell_fixture.h"

namespace rb::game::shell_test {
namespace {

class CameraFittingTest : public ShellTest {};

TEST_F(CameraFittingTest, CameraControllerSizeFollowsTheAspectBetweenItsTwoEnds) {
    struct Case {
        int width, height;
        float size;
    };
    const Case cases[] = {
        {1536, 2048, 10.2f},   // 3:4 tablet: as wide as the rule goes
        {1080, 1920, 10.2f},   // 9:16
        {1000, 2000, 11.635f}, // 1:2
        {1080, 2340, 12.52f},  // 9:19.5
        {1080, 2416, 12.85f},  // 0.447: the narrow end
        {900, 2400, 12.85f},   // narrower still: held at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Relaunch();
        UpdateManager::Single();
        Screen::SetSize(c.width, c.height);
        Camera* camera = MakeCamera();
        camera->gameObject().AddComponent<CameraController>();
        EXPECT_NEAR(camera->orthographicSize(), c.size, 0.01f);
    }
}

TEST_F(CameraFittingTest, CameraManagerSizeKeepsTheWidthAndZoomsOutOnANotchedScreen) {
    for (bool notch : {false, true}) {
        SCOPED_TRACE(notch);
        Relaunch();
        UpdateManager::Single();
        if (notch) GiveTheScreenANotch();
        Camera* camera = MakeCamera();
        auto* manager = scene().CreateObject("CameraManager")->AddComponent<CameraManager>();
        StepFrames(1);
        EXPECT_EQ(manager->zoomX(), notch);
        EXPECT_NEAR(camera->orthographicSize(), notch ? 44.88f : 38.87f, 0.01f);
    }
}

TEST_F(CameraFittingTest, FlyInStepsUntilTheEndMarkThenStopsItselfAndTheParallax) {
    Camera* camera = MakeCamera();
    // The view's right edge starts at 38.87 x 0.5625 = 21.86, so the fly-in ends at 60 - 21.86.
    GameObject* mark = scene().CreateObject("End");
    mark->SetTag(CameraManager::kEndTag);
    mark->SetLocalPosition({60, 0, 0});
    auto* manager = scene().CreateObject("CameraManager")->AddComponent<CameraManager>();
    ParallaxController* parallax = ParallaxController::Single();
    StepFrames(1);
    EXPECT_NEAR(manager->endCameraX(), 38.14f, 0.01f);
    EXPECT_EQ(camera->gameObject().position(), (Vec3{7, 2.5f, -170}));

    StepFrames(4);  // x = 14, 21, 28, 35: all before the end
    EXPECT_EQ(camera->gameObject().position(), (Vec3{35, 12.5f, -170}));
    EXPECT_TRUE(manager->Enable);
    EXPECT_TRUE(parallax->Enable);

    StepFrames(1);  // 42 is past the end: the camera stays, both switch off
    EXPECT_EQ(camera->gameObject().position(), (Vec3{35, 12.5f, -170}));
    EXPECT_FALSE(manager->Enable);
    EXPECT_FALSE(parallax->Enable);
    StepFrames(10);
    EXPECT_EQ(camera->gameObject().position(), (Vec3{35, 12.5f, -170}));
}

TEST_F(CameraFittingTest, NotchAddsToTheEndOfTheFlyIn) {
    GiveTheScreenANotch();
    MakeCamera();
    GameObject* mark = scene().CreateObject("End");
    mark->SetTag(CameraManager::kEndTag);
    mark->SetLocalPosition({60, 0, 0});
    auto* manager = scene().CreateObject("CameraManager")->AddComponent<CameraManager>();
    StepFrames(1);
    // 44.88 x 0.5625 = 25.245 to the right edge, then 2.5 more.
    EXPECT_NEAR(manager->endCameraX(), 60 - 25.245f + 2.5f, 0.01f);
}

TEST_F(CameraFittingTest, WithoutAnEndMarkTheFirstFrameEndsTheFlyInWithoutMovingTheCamera) {
    Camera* camera = MakeCamera({1, 2, -10});
    auto* manager = scene().CreateObject("CameraManager")->AddComponent<CameraManager>();
    ParallaxController* parallax = ParallaxController::Single();
    StepFrames(1);
    EXPECT_EQ(manager->endCameraX(), 0.0f);
    EXPECT_FALSE(manager->Enable);
    EXPECT_FALSE(parallax->Enable);
    EXPECT_EQ(camera->gameObject().position(), (Vec3{1, 2, -10}));
}

TEST_F(CameraFittingTest, CameraManagerSubscribesOnceAndLeavesTheFrameEventWhenDestroyed) {
    MakeCamera();
    const std::size_t before = UpdateManager::UpdateThis.Count();
    auto* manager = scene().CreateObject("CameraManager")->AddComponent<CameraManager>();
    StepFrames(2);
    EXPECT_EQ(UpdateManager::UpdateThis.Count(), before + 1);
    scene().Destroy(&manager->gameObject());
    StepFrames(1);
    EXPECT_EQ(UpdateManager::UpdateThis.Count(), before);
}

}  // namespace
}  // namespace rb::game::shell_test
