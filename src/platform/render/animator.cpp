#include "platform/render/animator.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace rb {

Animator::~Animator() {
    // The scene's last teardown skips OnDisable; the system outlives the scene.
    if (systemSlot_ >= 0 && Engine::HasCurrent())
        if (auto* s = Engine::Current().GetSystem<AnimatorSystem>()) s->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    if (live_) EnterDefault();
    else restartOnEnable_ = true;
}

void Animator::OnEnable() {
    live_ = true;
    renderersCollected_ = false;  // the object's renderers are gathered at the first alpha key
    AnimatorSystem::Get().Add(*this);
    if (restartOnEnable_ || state_ < 0) {
        restartOnEnable_ = false;
        EnterDefault();
    }
}

void Animator::OnDisable() {
    live_ = false;
    if (auto* s = Engine::Current().GetSystem<AnimatorSystem>()) s->Remove(*this);
    // During a deactivation the object already reads as inactive; a mere enabled = false does not.
    restartOnEnable_ = !gameObject().activeInHierarchy();
}

void Animator::CollectRenderers() {
    renderersCollected_ = true;
    alphaTargets_.fill(Ref<Renderer>{});
    std::size_t n = 0;
    for (const auto& c : gameObject().components()) {
        if (n == alphaTargets_.size()) break;
        if (auto* r = dynamic_cast<Renderer*>(c.get())) alphaTargets_[n++] = Ref<Renderer>(r);
    }
}

void Animator::EnterDefault() {
    triggers_ = 0;
    time_ = 0;
    lastApplied_ = -1;
    ++transitionSerial_;
    if (!controller_ || controller_->stateCount() == 0) {
        state_ = -1;
        return;
    }
    state_ = controller_->defaultState();
    const auto keep = controller_;  // a behaviour may swap the controller while we iterate
    const uint32_t serial = transitionSerial_;
    const AnimatorStateInfo info = GetCurrentStateInfo();
    for (const auto& b : keep->states_[static_cast<std::size_t>(state_)].behaviours) {
        b->OnStateEnter(*this, info);
        if (serial != transitionSerial_ || !live_) return;
    }
}

void Animator::SetTrigger(int id) {
    if (id >= 0 && id < AnimatorController::kMaxTriggers) triggers_ |= 1u << id;
}

void Animator::ResetTrigger(int id) {
    if (id >= 0 && id < AnimatorController::kMaxTriggers) triggers_ &= ~(1u << id);
}

void Animator::SetTrigger(std::string_view name) {
    const int id = controller_ ? controller_->FindTrigger(name) : -1;
    if (id < 0) {
        if (!warnedUnknown_) Log::Warning("animator: trigger not in the controller, ignored");
        warnedUnknown_ = true;
        return;
    }
    SetTrigger(id);
}

void Animator::ResetTrigger(std::string_view name) {
    if (controller_) ResetTrigger(controller_->FindTrigger(name));
}

bool Animator::GetTrigger(std::string_view name) const {
    const int id = controller_ ? controller_->FindTrigger(name) : -1;
    return id >= 0 && ((triggers_ >> id) & 1u);
}

void Animator::Play(std::string_view state) {
    if (!controller_) return;
    const int s = controller_->FindState(state);
    if (s < 0) {
        if (!warnedUnknown_) Log::Warning("animator: state not in the controller, ignored");
        warnedUnknown_ = true;
        return;
    }
    Play(s);
}

void Animator::Play(int state) {
    if (!controller_ || state < 0 || state >= controller_->stateCount()) return;
    if (state == state_) {
        time_ = 0;
        lastApplied_ = -1;
        return;
    }
    Transit(state);
}

bool Animator::IsInState(std::string_view name) const {
    return controller_ && state_ >= 0 && controller_->state(state_).name == name;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorStateDef& def = controller_->state(state_);
    info.state = state_;
    info.name = def.name;
    info.length = def.duration;
    info.loop = def.loop;
    info.normalizedTime = time_ / def.duration;
    return info;
}

void Animator::Transit(int to) {
    const auto keep = controller_;
    const uint32_t serial = ++transitionSerial_;
    if (state_ >= 0) {
        const AnimatorStateInfo leaving = GetCurrentStateInfo();
        for (const auto& b : keep->states_[static_cast<std::size_t>(state_)].behaviours) {
            b->OnStateExit(*this, leaving);
            // A behaviour that played another state or swapped the controller has the last word.
            if (serial != transitionSerial_) return;
        }
    }
    state_ = to;
    time_ = 0;
    lastApplied_ = -1;
    // An exit behaviour may have parked the object; a parked animator enters nothing until it
    // is enabled again, and then it starts over from the default state anyway.
    if (!live_) return;
    const AnimatorStateInfo entering = GetCurrentStateInfo();
    for (const auto& b : keep->states_[static_cast<std::size_t>(to)].behaviours) {
        b->OnStateEnter(*this, entering);
        if (serial != transitionSerial_ || !live_) return;
    }
}

void Animator::Tick(float dt) {
    if (!controller_ || state_ < 0 || !(dt >= 0)) return;
    time_ += dt * speed_;
    if (time_ < 0) time_ = 0;
    for (int hop = 0; hop < kMaxTransitionsPerTick; ++hop) {
        const AnimatorController::State& state = controller_->states_[static_cast<std::size_t>(state_)];
        const float nt = time_ / state.def.duration;
        if ((triggers_ & state.triggerMask) == 0 && nt < state.firstExit) break;
        const AnimatorController::Transition* chosen = nullptr;
        // Any-state transitions first, then the current state's, each in the order added.
        for (const auto& t : state.candidates) {
            if (t.trigger >= 0 && !((triggers_ >> t.trigger) & 1u)) continue;
            if (t.exitTime >= 0 && nt < t.exitTime) continue;
            chosen = &t;
            break;
        }
        if (!chosen) break;
        // Held from here: a behaviour may swap the controller during the transition. Nothing
        // before this runs outside code, so a tick that changes no state takes no reference.
        const auto keep = controller_;
        if (chosen->trigger >= 0) triggers_ &= ~(1u << chosen->trigger);
        Transit(chosen->to);
        if (!live_ || controller_ != keep || state_ < 0) return;
    }
    const AnimatorStateDef& def = controller_->state(state_);
    if (def.clip.empty()) return;
    const float nt = time_ / def.duration;
    const float t = def.loop ? nt - std::floor(nt) : (nt < 1 ? nt : 1.0f);
    if (t == lastApplied_) return;  // a finished one-shot holds its end pose without rewriting it
    lastApplied_ = t;
    ApplyClip(t);
}

void Animator::ApplyClip(float t) {
    const AnimationClip& clip = controller_->state(state_).clip;
    GameObject& obj = gameObject();
    if (!clip.scale.empty()) obj.SetLocalScale(clip.scale.Evaluate(t));
    if (!clip.position.empty()) obj.SetLocalPosition(clip.position.Evaluate(t));
    if (!clip.rotation.empty()) obj.SetLocalRotation(clip.rotation.Evaluate(t));
    if (!clip.alpha.empty()) {
        if (!renderersCollected_) CollectRenderers();
        const float a = clip.alpha.Evaluate(t);
        for (const auto& ref : alphaTargets_)
            if (Renderer* r = ref.Get()) r->SetAlpha(a);
    }
    if (clip.custom) clip.custom(*this, t);
}

// --- AnimatorSystem ---

AnimatorSystem& AnimatorSystem::Get() { return Engine::Current().GetOrAddSystem<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator& a) { list_.Add(a); }

void AnimatorSystem::Remove(Animator& a) { list_.Remove(a); }

void AnimatorSystem::Tweens(float gameDt, float realDt) {
    list_.Walk([&](Animator& a) { a.Tick(a.unscaled_ ? realDt : gameDt); });
}

}  // namespace rb
