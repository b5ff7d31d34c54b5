#pragma once
// Animator: plays an AnimatorController on its object.
//
// Timing: every enabled animator on an active object advances once per frame in the engine's
// TWEENS stage (after Update and the scheduled calls, before LateUpdate), on game time times
// speed() (or real time with SetUnscaledTime), by the AnimatorSystem. A trigger set in Update
// therefore changes the state in the same frame. Transitions are checked after the time moves,
// at most kMaxTransitionsPerTick a frame; the new state starts at time 0. A state's clip and a
// tween on the same property fight; whichever system the engine steps later wins.
//
// Enabling: the first enable, and every enable after the object itself was deactivated (a pooled
// copy coming back), starts over in the default state with no trigger set (OnStateEnter runs for
// it). Switching only the component off and on (enabled) keeps the state and the time, so an
// animator paused while off screen resumes where it was.
//
// No allocation happens per frame or per trigger. Trigger and state names are compared with the
// controller's short lists; SetTrigger(int) skips even that.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/slot_list.h"
#include "platform/render/animator_controller.h"

namespace rb {

class Renderer;

class Animator : public Component {
public:
    static constexpr int kMaxTransitionsPerTick = 8;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}
    ~Animator() override;

    // Takes effect at the next enable (or at once, restarting, when already enabled).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names are reported once in the log and ignored.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool GetTrigger(std::string_view name) const;

    // Jumps to a state now (exit callbacks of the old one, enter callbacks of the new one).
    // Playing the current state restarts its time without callbacks.
    void Play(std::string_view state);
    void Play(int state);

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool on) { unscaled_ = on; }

    int currentState() const { return state_; }
    bool IsInState(std::string_view name) const;
    AnimatorStateInfo GetCurrentStateInfo() const;

    // Advances by dt seconds (before speed). The system calls it; tests may too.
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    void EnterDefault();
    void Transit(int to);
    void ApplyClip(float normalizedTime);
    void CollectRenderers();

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    float time_ = 0;  // seconds in the current state, at speed 1
    float lastApplied_ = -1;  // normalised time last written, to skip rewriting a held end pose
    uint32_t triggers_ = 0;
    uint32_t transitionSerial_ = 0;
    float speed_ = 1;
    bool unscaled_ = false;
    bool live_ = false;
    bool restartOnEnable_ = true;
    bool warnedUnknown_ = false;
    bool renderersCollected_ = false;
    std::array<Ref<Renderer>, 4> alphaTargets_{};
    int systemSlot_ = -1;
};

class AnimatorSystem : public EngineSystem {
public:
    AnimatorSystem() : list_(128) {}
    void Tweens(float gameDt, float realDt) override;
    std::size_t activeCount() const { return list_.count(); }
    static AnimatorSystem& Get();

private:
    friend class Animator;
    void Add(Animator& a);
    void Remove(Animator& a);

    SlotList<Animator, &Animator::systemSlot_> list_;
};

}  // namespace rb
