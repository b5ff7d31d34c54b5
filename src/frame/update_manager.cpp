#include "frame/update_manager.h"

#include "frame/safety_action.h"

namespace rb::game {

void UpdateManager::Reset() {
    UpdateThis.Clear();
    FixedUpdateThis.Clear();
    LateUpdateThis.Clear();
}

void UpdateManager::CheckOnScreen() {
    if (_onScene) return;
    Single()->Reset();
}

void UpdateManager::Awake() {
    // The game has one scene, so there is no scene change for the dispatcher to survive.
    _onScene = true;
    // Subscribers come and go all game long (meteors, beams, the auto aim): room for them now.
    UpdateThis.Reserve(kListRoom);
    FixedUpdateThis.Reserve(kListRoom);
    LateUpdateThis.Reserve(kListRoom);
}

void UpdateManager::Update() { SafetyAction::SafeInvoke(UpdateThis); }
void UpdateManager::FixedUpdate() { SafetyAction::SafeInvoke(FixedUpdateThis); }
void UpdateManager::LateUpdate() { SafetyAction::SafeInvoke(LateUpdateThis); }

}  // namespace rb::game
