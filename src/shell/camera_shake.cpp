/*
 * Runs one shake at a time, using the kept tween handle to finish the previous one.
 */
#include "shell/camera_shake.h"

#include "platform/tween/shortcuts.h"

namespace rb::game {

void CameraShake::ShakeOn() {
    if (_shake.IsActive()) _shake.Kill(true);
    _shake = tw::ShakePosition(&gameObject(), ShakeDuration, ShakeStrenge, ShakePower, 90.0f, true);
}

}  // namespace rb::game
