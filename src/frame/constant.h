#pragma once
// Constant: cached lookups of scene objects that many parts use. Each getter looks the object up
// only while its cache is empty (never set, or the object was destroyed since), so a replaced
// camera or event system is found again. The caches are reset at every launch.
//
// Switching user-interface input off and on means deactivating and activating the EventSystem
// object: windows do it around their animations, the ad broker while a video starts.
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

namespace rb::game {

class Constant {
public:
    static constexpr const char* kEventSystemName = "EventSystem";

    // The scene's main camera, or nullptr when there is none.
    static Camera* GetMainCamera();
    // The object named "EventSystem", or nullptr. It is found even while it is switched off, so a
    // caller that switched input off can always switch it on again.
    static GameObject* EventSystem();
    // The event-system component of the object named "EventSystem", looked up by name on its
    // own (it does not share EventSystem()'s cache), or nullptr.
    static rb::EventSystem* EventSystemComponent();

    Constant() = delete;
};

}  // namespace rb::game
