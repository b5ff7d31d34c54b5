/*
 * Fits the main camera to the screen once, in Awake; without a main camera nothing is set.
 */
#include "shell/camera_controller.h"

#include "frame/constant.h"
#include "platform/core/math.h"
#include "platform/input/screen.h"

namespace rb::game {

float CameraController::SizeForAspect(float aspect) {
    // At aspect 0.5, t is -0.06245 / -0.11533, about 0.541, so the size comes to about 11.63.
    const float t = Clamp01((aspect - 0.5624495f) / -0.11533412f);
    return 10.2f + 2.65f * t;
}

void CameraController::Awake() {
    Camera* camera = Constant::GetMainCamera();
    if (!camera) return;
    camera->SetOrthographicSize(SizeForAspect(Screen::aspect()));
}

}  // namespace rb::game
