#include "frame/constant.h"

#include "platform/core/engine.h"
#include "platform/core/statics.h"

namespace rb::game {
namespace {
StaticValue<Ref<Camera>> g_mainCamera{Ref<Camera>{}};
StaticValue<Ref<GameObject>> g_eventSystem{Ref<GameObject>{}};
}  // namespace

Camera* Constant::GetMainCamera() {
    if (!g_mainCamera.Get()) g_mainCamera = Ref<Camera>(Camera::main());
    return g_mainCamera.Get().Get();
}

GameObject* Constant::EventSystem() {
    if (!g_eventSystem.Get()) {
        Scene& scene = CurrentScene();
        GameObject* go = scene.Find(kEventSystemName);
        if (!go) go = scene.FindIncludingInactive(kEventSystemName);
        g_eventSystem = Ref<GameObject>(go);
    }
    return g_eventSystem.Get().Get();
}

}  // namespace rb::game
