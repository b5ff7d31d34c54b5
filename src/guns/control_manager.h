#pragma once
// ControlManager: reads the raw input once per frame (on UpdateManager::UpdateThis) and raises
// three static events. A scene singleton.
//
//   IsMove(position)          the pointer position, every frame while input is enabled
//   IsTouch(position, true)   the first finger went down;  IsTouch(position, false) the last lifted
//   IsSwipe(direction)        the finger moved more than SensetiveSwipe pixels from where the
//                             measurement started, or faster than SensetiveSwipeDelta pixels a
//                             second, nearly straight up, down, left or right; raised once per
//                             direction change within one touch
//
// Positions are screen pixels, origin bottom-left (the engine's pointer, which follows the first
// touch). Nothing is raised while Enable is false, but the back key (released this frame) sends
// the application to the background whatever Enable says.
#include <cstdint>

#include "frame/mono_singleton.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace rb::game {

enum class ControlAction : int32_t { upSwipe = 0, downSwipe = 1, rightSwipe = 2, leftSwipe = 3, tap = 4 };

class ControlManager : public MonoSingleton<ControlManager> {
public:
    static constexpr const char* kName = "ControlManager";

    static inline StaticEvent<ControlAction> IsSwipe;
    static inline StaticEvent<Vec2, bool> IsTouch;
    static inline StaticEvent<Vec2> IsMove;

    float SensetiveSwipe = 120;        // pixels
    float SensetiveSwipeDelta = 450;   // pixels per second
    // Events are raised only while true. TouchController sets it when it first wakes.
    bool Enable = false;

    Vec2 firstPressPos{};   // where the current swipe measurement began; (0, 0): none
    Vec2 secondPressPos{};  // the touch in its latest moved frame
    Vec2 currentSwipe{};

    // Restarts the swipe measurement at the pointer's position now.
    void ResetControl();

    ControlAction lastSwipe() const { return _lastSwipe; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Tick();
    void SwipeStep();
    void SwipeTest(Vec2 delta);

    ControlAction _lastSwipe = ControlAction::tap;
    bool _isTouch = false;
    Vec2 _delta{};
    Vec2 _normalSwipe{};
};

}  // namespace rb::game
