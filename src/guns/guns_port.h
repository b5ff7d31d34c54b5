#pragma once
// GunsPort: what the earlier folders ask of the guns. The meteors tell the automatic guns that
// the field changed; the start-up object restores the auto-mining switch. AutoLaserToggle, the
// auto-mining switch, implements it for the automatic guns; the scene hands it to the meteor
// spawner and to the start-up object. NullGunsPort is a scene without automatic guns: nothing
// aims and there is no switch to restore. Tests pass it in, or derive from it to count the calls.
namespace rb::game {

class GunsPort {
public:
    // A meteor came into view or went: every side gun picks a new target, then the main gun's
    // auto aiming does (when auto mining is on and the player is not aiming).
    virtual void UpdateTarget() = 0;
    // Applies the saved position of the auto-mining switch (start-up, once).
    virtual void Check() = 0;

protected:
    ~GunsPort() = default;
};

class NullGunsPort : public GunsPort {
public:
    void UpdateTarget() override {}
    void Check() override {}

    static NullGunsPort& Instance() {
        static NullGunsPort port;
        return port;
    }
};

}  // namespace rb::game
