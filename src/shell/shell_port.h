#pragma once
// ShellPort: what the earlier folders ask of the shell: the camera's shake, the sideways panel's
// scroll arrows, the reminder scheduler. ShellController implements it; the scene hands it to
// the meteor spawner, the bonuses, the upgrade list, the auto-mining switch, the boost panels
// and the start-up object. NullShellPort is a scene without a shell: nothing shakes, nothing
// scrolls. Tests pass it in, or derive from it to count the calls.
namespace rb::game {

class ShellPort {
public:
    // Shakes the camera once (CameraShake::ShakeOn).
    virtual void ShakeOn() = 0;
    // The scroll panel (ArrowScrollController): the player used that side of it; slide it to one
    // end; jump it to one end, remembering where it was.
    virtual void ChangePosition(bool isLeft) = 0;
    virtual void ResetScroll(bool toLeft) = 0;
    virtual void ResetScrollPosition(bool toLeft) = 0;
    // Makes sure the reminder scheduler exists (PushNotification::Single), from start-up on.
    virtual void PushNotificationSingle() = 0;

protected:
    ~ShellPort() = default;
};

class NullShellPort : public ShellPort {
public:
    void ShakeOn() override {}
    void ChangePosition(bool) override {}
    void ResetScroll(bool) override {}
    void ResetScrollPosition(bool) override {}
    void PushNotificationSingle() override {}

    // The one a controller starts with until the scene hands it the real shell.
    static NullShellPort& Instance() {
        static NullShellPort port;
        return port;
    }
};

}  // namespace rb::game
