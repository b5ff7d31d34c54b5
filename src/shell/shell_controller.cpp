/*
 * Forwards each shell call to a singleton fetched at that moment; the shake is dropped when
 * CameraShake::Single() gives null, while the scroll calls use their pointer unchecked.
 */
#include "shell/shell_controller.h"

#include "shell/arrow_scroll_controller.h"
#include "shell/camera_shake.h"
#include "shell/push_notification.h"

namespace rb::game {

void ShellController::ShakeOn() {
    if (CameraShake* shake = CameraShake::Single()) shake->ShakeOn();
}

void ShellController::ChangePosition(bool isLeft) { ArrowScrollController::Single()->ChangePosition(isLeft); }

void ShellController::ResetScroll(bool toLeft) { ArrowScrollController::Single()->ResetScroll(toLeft); }

void ShellController::ResetScrollPosition(bool toLeft) { ArrowScrollController::Single()->ResetScrollPosition(toLeft); }

// The result is dropped, since the call itself is the point.
void ShellController::PushNotificationSingle() { PushNotification::Single(); }

}  // namespace rb::game
