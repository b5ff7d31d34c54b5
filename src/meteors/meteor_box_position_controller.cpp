/*
 * Applies one stretch factor to both the box's height and its row spacing; without a camera the
 * scene's own values stay.
 */
#include "meteors/meteor_box_position_controller.h"

#include "frame/constant.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace rb::game {

float MeteorBoxPositionController::Stretch(float aspect) {
    // An aspect of 0.5125 gives about 0.5, so 38 up and a spacing of 10.
    return Clamp01((aspect - 0.5631561f) / -0.10133344f);
}

void MeteorBoxPositionController::Awake() {
    Camera* camera = Constant::GetMainCamera();
    if (!camera) return;
    const float t = Stretch(camera->aspect());
    Vec3 p = gameObject().localPosition();
    p.y += 76.0f * t;
    gameObject().SetLocalPosition(p);
    if (VerticalLayoutGroup* layout = LayoutPos.Get()) {
        layout->SetEnabled(true);
        layout->SetSpacing(20.0f * t);
    }
}

}  // namespace rb::game
