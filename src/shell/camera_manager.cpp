/*
 * Sizes the main camera and flies it diagonally towards a stop point. Start works out that point
 * and registers Fly with UpdateManager; Fly then advances its own stored position and copies it to
 * the camera until the end is passed. OnDestroy takes the registration back.
 */
#include "shell/camera_manager.h"

#include "frame/constant.h"
#include "frame/update_manager.h"
#include "platform/input/screen.h"
#include "shell/parallax_controller.h"

namespace rb::game {

float CameraManager::SizeFor(float aspect, bool zoomX) {
    return (1.7777778f / aspect) * (zoomX ? 14.2f : 12.3f);
}

void CameraManager::Start() {
    const Screen::SafeArea safe = Screen::safeArea();
    _zoomX = safe.x > 0 || safe.y > 0;
    if (!_isUpdate) {
        UpdateManager::UpdateThis.Add(this, &CameraManager::Fly);
        _isUpdate = true;
    }
    Camera* camera = Constant::GetMainCamera();
    if (!camera) return;
    // Must come before the right edge is measured below, since ScreenToWorldPoint depends on the
    // orthographic size.
    camera->SetOrthographicSize(SizeFor(Screen::aspect(), _zoomX));
    const float rightEdge = camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()), 0, 0}).x;
    GameObject* end = CurrentScene().FindWithTag(kEndTag);
    if (!end) return;
    _endCameraX = end->position().x - rightEdge + (_zoomX ? 2.5f : 0.0f);
}

void CameraManager::Fly() {
    if (!Enable) return;
    // Counts from the stored position, which starts at 0, not from the camera's. With an end of
    // 20, x goes 7, 14, 21, and the 21 never reaches the camera.
    _position = {_position.x + 7.0f, _position.y + 2.5f, -170.0f};
    if (_endCameraX >= _position.x) {
        if (Camera* camera = Constant::GetMainCamera()) camera->gameObject().SetPosition(_position);
        return;
    }
    Enable = false;
    if (ParallaxController* parallax = ParallaxController::Single()) parallax->Enable = false;
}

void CameraManager::OnDestroy() {
    if (_isUpdate) {
        UpdateManager::UpdateThis.Remove(this, &CameraManager::Fly);
        _isUpdate = false;
    }
    MonoSingleton<CameraManager>::OnDestroy();
}

}  // namespace rb::game
