#pragma once
// ShellController: the shell's side of ShellPort, on its own object in the scene. Each call goes
// to the scene singleton that does it (CameraShake, ArrowScrollController, PushNotification),
// looked up when it is called, since the scroll panel and the reminder scheduler are built after
// the controllers that hold this port.
#include "platform/core/component.h"
#include "shell/shell_port.h"

namespace rb::game {

class ShellController : public Component, public ShellPort {
public:
    static constexpr const char* kName = "ShellController";

    void ShakeOn() override;
    void ChangePosition(bool isLeft) override;
    void ResetScroll(bool toLeft) override;
    void ResetScrollPosition(bool toLeft) override;
    void PushNotificationSingle() override;
};

}  // namespace rb::game
