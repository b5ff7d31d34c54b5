/*
 * Keeps one position tween and replaces it on each request, whether made directly or through the
 * shared hook.
 */
#include "shell/camera_shake.h"

#include "frame/shared_ads_shell.h"
#include "platform/tween/shortcuts.h"

namespace rb::game {

void CameraShake::ShakeOn() {
    if (_shake.IsActive()) _shake.Kill(true);
    _shake = tw::ShakePosition(&gameObject(), ShakeDuration, ShakeStrenge, ShakePower, 90.0f, true);
}

void CameraShake::InstallPlugs() {
    shared::CameraShake::ShakeOn.Set([] {
        // Looked up at each call, so a request without a live instance does nothing.
        if (CameraShake* shake = CameraShake::Single()) shake->ShakeOn();
    });
}

}  // namespace rb::game
