/*
 * Places background layers from the camera's total movement since its recorded start. Start
 * subscribes Follow to the late update and gathers the layers, and OnDestroy ends the
 * subscription. Positions are computed from each layer's own start rather than added up frame by
 * frame, so errors do not accumulate.
 */
#include "shell/parallax_controller.h"

#include "frame/constant.h"
#include "frame/update_manager.h"

namespace rb::game {

void ParallaxController::Start() {
    if (!_isUpdate) {
        UpdateManager::LateUpdateThis.Add(this, &ParallaxController::Follow);
        _isUpdate = true;
    }
    _parallaxColection.clear();
    for (ParallaxLayer* layer : CurrentScene().FindObjectsOfTypeAll<ParallaxLayer>())
        if (layer->isActiveAndEnabled()) _parallaxColection.emplace_back(layer);
    Camera* camera = Constant::GetMainCamera();
    _followObject = camera ? &camera->gameObject() : nullptr;
}

void ParallaxController::Follow() {
    // _lastPosition is not updated while disabled, so the layers catch up in one step when enabled
    // again.
    if (!Enable) return;
    GameObject* follow = _followObject.Get();
    if (!follow) return;
    _parallaxPos = follow->position();
    if (_initialPosition == Vec3{}) _initialPosition = _parallaxPos;
    if (_parallaxPos != _lastPosition) {
        _deltaPosition = {_initialPosition.x - _parallaxPos.x, _initialPosition.y - _parallaxPos.y};
        for (const Ref<ParallaxLayer>& ref : _parallaxColection) {
            ParallaxLayer* layer = ref.Get();
            if (!layer) continue;
            const Vec3 p0 = layer->InitialPosition();
            // With the camera gone from x = 2 to x = 5, delta is -3; a layer that started at 10
            // with xRatio 0.5 goes to 10 + 1.5 = 11.5.
            _vector = {p0.x - _deltaPosition.x * layer->xRatio, p0.y - _deltaPosition.y * layer->yRatio, p0.z};
            layer->gameObject().SetPosition(_vector);
        }
    }
    _lastPosition = _parallaxPos;
}

void ParallaxController::OnDestroy() {
    if (_isUpdate) {
        UpdateManager::LateUpdateThis.Remove(this, &ParallaxController::Follow);
        _isUpdate = false;
    }
    MonoSingleton<ParallaxController>::OnDestroy();
}

}  // namespace rb::game
