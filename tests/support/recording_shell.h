#pragma once
// A shell that remembers what it was asked: how often the camera shook and the reminder
// scheduler was looked up, and each scroll-panel call in order ("change left", "reset right",
// "jump left", ...). Hand it to a controller in place of the scene's shell.
#include <string>
#include <vector>

#include "shell/shell_port.h"

namespace rb::test {

class RecordingShell : public game::NullShellPort {
public:
    int shakes = 0;
    int notificationLookups = 0;
    std::vector<std::string> scrolls;

    void ShakeOn() override { ++shakes; }
    void ChangePosition(bool isLeft) override { scrolls.push_back(std::string("change ") + Side(isLeft)); }
    void ResetScroll(bool toLeft) override { scrolls.push_back(std::string("reset ") + Side(toLeft)); }
    void ResetScrollPosition(bool toLeft) override { scrolls.push_back(std::string("jump ") + Side(toLeft)); }
    void PushNotificationSingle() override { ++notificationLookups; }

private:
    static const char* Side(bool left) { return left ? "left" : "right"; }
};

}  // namespace rb::test
