#pragma once
// TouchController: decides when the player is aiming the main gun. A scene singleton listening
// to ControlManager's IsTouch and IsMove.
//
//   Idle     --a touch begins on free screen (Raycaster on)-->            Waiting
//   Waiting  --the finger is more than 30 px sideways from where it began--> Aiming
//            (only the sideways distance counts: a vertical drag never aims)
//   Waiting, Aiming --the last finger lifts, or DeActivate()-->           Idle
// A touch that begins on an interface element tagged "NoControll" (as seen by Raycaster) never
// aims. While aiming, the main gun is on and turns every frame towards the finger's world
// point; both interface ray casters are off, and 0.75 s into the aim the tutorial hand is
// dismissed for good (a shorter aim leaves it up).
//
// A simulated player aims the same way, through rb::Input only: press on the field (above the
// upgrade panel), move more than 30 pixels sideways, then keep moving the finger to the screen
// point of what it wants to hit (Camera::WorldToScreenPoint of the meteor); lift to stop.
#include <vector>

#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/pointer_event.h"

namespace rb::game {

class TouchController : public MonoSingleton<TouchController> {
public:
    static constexpr const char* kName = "TouchController";
    static constexpr const char* kNoControlTag = "NoControll";
    static constexpr float kAimThreshold = 30;  // pixels sideways
    static constexpr float kLearnSeconds = 0.75f;

    // The player is aiming the main gun now.
    static inline StaticValue<bool> isTouch{false};

    // --- scene values ---
    // The interface canvas touches are tested against; its enabled state also gates aiming.
    Ref<GraphicRaycaster> Raycaster;
    // A second interface ray caster, switched off while aiming.
    Ref<GraphicRaycaster> RaycasterMain;

    void Activate();
    void DeActivate();
    // Windows call it with false when they open and true when they close: no new aim starts
    // while it is false (an aim in progress goes on), and the engine's multi-touch is its opposite.
    void StatusRaycaster(bool status);

    void CheckTouch(Vec2 position, bool status);
    void CheckMove(Vec2 position);

    bool aiming() const { return _enable; }
    bool waiting() const { return _isCheck; }

    void Start() override;
    void OnDestroy() override;

private:
    void OffLearn();
    static void SetRaycaster(const Ref<GraphicRaycaster>& r, bool on);

    PointerEvent _ped{};
    std::vector<RaycastResult> _results;
    bool _enable = false;
    bool _isCheck = false;
    Vec2 _firstPos{};
};

}  // namespace rb::game
