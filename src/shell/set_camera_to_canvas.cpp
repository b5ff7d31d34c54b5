/*
 * Gives the canvas a function that maps world units to screen pixels. It reads the camera's
 * position and size at each call, so the mapping follows a camera that moves or zooms.
 */
#include "shell/set_camera_to_canvas.h"

#include "frame/constant.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace rb::game {

void SetCameraToCanvas::Start() {
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    Camera* camera = Constant::GetMainCamera();
    if (!canvas || !camera) return;
    // An orthographic camera maps the world to the screen affinely: scale and offset per axis.
    canvas->SetWorldCamera([ref = Ref<Camera>(camera)]() -> Affine2 {
        const Camera* cam = ref.Get();
        if (!cam) return {};
        const Vec3 c = cam->gameObject().position();
        const Vec2 h = cam->HalfExtents();
        const float sx = static_cast<float>(cam->pixelWidth()) / (2 * h.x);
        const float sy = static_cast<float>(cam->pixelHeight()) / (2 * h.y);
        // The offset puts the camera's position at the screen's centre. With 1000 pixels across
        // and a half extent of 5, sx is 100; a camera at x = 2 gives 500 - 200 = 300, and world x
        // = 2 lands on pixel 500.
        return Affine2{sx, 0, 0, sy, static_cast<float>(cam->pixelWidth()) * 0.5f - sx * c.x,
                       static_cast<float>(cam->pixelHeight()) * 0.5f - sy * c.y, 0};
    });
}

}  // namespace rb::game
