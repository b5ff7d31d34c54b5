// The camera shake through the shell's port: it moves the camera within its strength and puts
// it back exactly, even when a second shake starts during the first.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/camera_shake.h"
#include "shell/shell_controller.h"
#include "shell_fixture.h"

namespace rb::game::shell_test {
namespace {

class CameraShakeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        camera = MakeCamera({1, 2, -10});
        shake = camera->gameObject().AddComponent<CameraShake>();
        shell = scene().CreateObject(ShellController::kName)->AddComponent<ShellController>();
        StepFrames(1);
    }
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    ShellPort* shell = nullptr;
};

TEST_F(CameraShakeTest, ShakeOnMovesTheCameraWithinItsStrengthAndReturnsIt) {
    const Vec3 home = camera->gameObject().position();
    shell->ShakeOn();
    float farthest = 0;
    for (int i = 0; i < 15; ++i) {  // 0.25 s of the 0.3 s shake
        StepFrames(1);
        const Vec3 off = camera->gameObject().position() - home;
        EXPECT_LE(std::fabs(off.x), shake->ShakeStrenge + 1e-4f);
        EXPECT_LE(std::fabs(off.y), shake->ShakeStrenge + 1e-4f);
        EXPECT_EQ(off.z, 0.0f);
        farthest = std::fmax(farthest, std::fabs(off.x) + std::fabs(off.y));
    }
    EXPECT_GT(farthest, 0.02f);
    StepFrames(10);
    EXPECT_EQ(camera->gameObject().position(), home);
}

TEST_F(CameraShakeTest, ASecondShakeDuringTheFirstStillEndsAtHome) {
    const Vec3 home = camera->gameObject().position();
    shake->ShakeOn();
    StepFrames(7);
    ASSERT_NE(camera->gameObject().position(), home);
    shake->ShakeOn();
    StepFrames(30);
    EXPECT_EQ(camera->gameObject().position(), home);
}

}  // namespace
}  // namespace rb::game::shell_test
