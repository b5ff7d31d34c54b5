#pragma once
// CameraShake: a short shake of its own object (the scene puts it on the main camera), when a
// meteor bursts under the super laser and when the fire bonus goes off. ShakeOn() starts a
// position shake with the tweening library: ShakeDuration seconds, ShakeStrenge world units,
// ShakePower vibrato, randomness 90, fading out; the object ends where it started.
//
// A shake that starts while another runs completes the running one first: a shake ends on the
// position it started from, so one started mid-shake would leave the camera off its place.
//
// Other folders shake the camera through ShellPort::ShakeOn.
#include "frame/mono_singleton.h"
#include "platform/tween/tween_handle.h"

namespace rb::game {

class CameraShake : public MonoSingleton<CameraShake> {
public:
    static constexpr const char* kName = "CameraShake";

    int ShakePower = 90;
    float ShakeStrenge = 0.25f;
    float ShakeDuration = 0.3f;

    void ShakeOn();

private:
    Tween _shake;
};

}  // namespace rb::game
