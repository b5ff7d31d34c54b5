#pragma once
// UpdateManager, the frame dispatcher: takes the engine's per-frame, fixed-step and late ticks
// and raises them as three static events. Game objects that need a tick subscribe here instead of
// taking engine ticks themselves, and unsubscribe when they are disabled or destroyed:
//
//   void OnEnable() override { UpdateManager::UpdateThis.Add(this, &MeteorController::Tick); }
//   void OnDisable() override { UpdateManager::UpdateThis.Remove(this, &MeteorController::Tick); }
//
// UpdateThis runs among the engine's Update hooks; LateUpdateThis among its LateUpdate hooks,
// so after every per-frame tick of the frame. The events and _onScene start empty and false at
// every launch.
#include "frame/mono_singleton.h"
#include "platform/core/event.h"
#include "platform/core/statics.h"

namespace rb::game {

class UpdateManager : public MonoSingleton<UpdateManager> {
public:
    static constexpr const char* kName = "UpdateManager";

    static inline StaticEvent<> UpdateThis;
    static inline StaticEvent<> FixedUpdateThis;
    static inline StaticEvent<> LateUpdateThis;
    static constexpr std::size_t kListRoom = 128;
    // True once the dispatcher's object has been active.
    static inline StaticValue<bool> _onScene{false};

    // Drops every subscriber of all three events.
    void Reset();
    // Before the dispatcher has ever been active: finds or creates it and drops every
    // subscription made so far. Afterwards: nothing. Start-up calls it once.
    static void CheckOnScreen();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};

}  // namespace rb::game
