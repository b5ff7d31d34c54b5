/*
 * Matches a canvas's width to the camera's view once, in Start, so a later change of the camera's
 * size is not followed.
 */
#include "shell/canvas_size_controller.h"

#include "frame/constant.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace rb::game {

void CanvasSizeController::Start() {
    Camera* camera = Constant::GetMainCamera();
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!camera || !rect) return;
    // Size 10.2 at aspect 0.5 gives a width of 10.2.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 2 * camera->orthographicSize() * camera->aspect());
}

}  // namespace rb::game
