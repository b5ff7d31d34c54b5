/*
 * Looks up the main camera and the event system on demand and keeps the results in three separate
 * statics. A getter refills its own static only when that reads empty, so a failed lookup is
 * stored as empty and tried again at the next call.
 */
#include "frame/constant.h"

#include "platform/core/engine.h"
#include "platform/core/statics.h"

namespace rb::game {
namespace {
StaticValue<Ref<Camera>> g_mainCamera{Ref<Camera>{}};
StaticValue<Ref<GameObject>> g_eventSystem{Ref<GameObject>{}};
StaticValue<Ref<rb::EventSystem>> g_eventSystemComponent{Ref<rb::EventSystem>{}};

GameObject* FindEventSystemObject() {
    Scene& scene = CurrentScene();
    GameObject* go = scene.Find(Constant::kEventSystemName);
    // The wider search runs only when the plain one finds nothing.
    return go ? go : scene.FindIncludingInactive(Constant::kEventSystemName);
}
}  // namespace

Camera* Constant::GetMainCamera() {
    if (!g_mainCamera.Get()) g_mainCamera = Ref<Camera>(Camera::main());
    return g_mainCamera.Get().Get();
}

GameObject* Constant::EventSystem() {
    if (!g_eventSystem.Get()) g_eventSystem = Ref<GameObject>(FindEventSystemObject());
    return g_eventSystem.Get().Get();
}

rb::EventSystem* Constant::EventSystemComponent() {
    if (!g_eventSystemComponent.Get()) {
        GameObject* go = FindEventSystemObject();
        g_eventSystemComponent = Ref<rb::EventSystem>(go ? go->GetComponent<rb::EventSystem>() : nullptr);
    }
    return g_eventSystemComponent.Get().Get();
}

}  // namespace rb::game
