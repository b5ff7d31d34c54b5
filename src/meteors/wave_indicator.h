#pragma once
// WaveIndicator: the panel of the pause between two waves, with a timer icon that fills up
// over the pause and a skip control that starts the next wave at once.
//
// The panel starts hidden (its object off, not interactive). Show fades it in and slides it in
// from _moveDistance to the right over 0.25 s, making it interactive when the fade ends, and
// fills the timer over WaveController::TimePause on the game clock, the clock the next wave is
// due on, so the icon is full as the wave starts. Hidden fades and slides it back out and
// switches it off at the end; on a panel that is not shown it does nothing.
//
// A Show or Hidden stops the panel's fade and slide still running from the other, so a panel
// hidden and shown again within 0.25 s stays shown.
#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {
class CanvasGroup;
class Image;
}  // namespace rb

namespace rb::game {

class WaveIndicator : public MonoSingleton<WaveIndicator> {
public:
    static constexpr const char* kName = "WaveIndicator";

    // --- scene values ---
    Ref<CanvasGroup> ToAlpha;   // the panel's fade group
    Ref<GameObject> ToAnimate;  // the panel
    Ref<Image> TomerIcon;       // the timer icon (a filled image)

    void Show();
    void Hidden();
    // Bound to the panel's skip control.
    void SkipTimer();

    Vec3 startPosition() const { return _startPos; }
    float moveDistance() const { return _moveDistance; }

    void Awake() override;

private:
    Vec3 _startPos{};
    float _moveDistance = 100;
};

}  // namespace rb::game
