#pragma once
// AnimatorController: a small state machine written in code, shared by every Animator that plays
// it (build one per template, hand the same shared_ptr to each copy).
//
//   auto ctl = std::make_shared<AnimatorController>();
//   int idle = ctl->AddState({.name = "Idle", .loop = true});
//   int pop = ctl->AddState({.name = "Show", .duration = 0.6f,
//                            .clip = {.scale = {{0, {0, 0, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}}}});
//   ctl->AddTransition(idle, pop, "Show");          // on the trigger "Show"
//   ctl->AddExitTransition(pop, idle);              // when "Show" has played once
//   ctl->AddBehaviour(pop, std::make_unique<DespawnOnExit>());
//
// States have a name, a duration in seconds, a loop flag and an optional clip. Transitions go
// from a state (or from any state) to another when their trigger is set (the trigger is then
// consumed), when the state's normalised time reached their exit time, or when both hold. They
// are instant: no blending. Triggers that no transition of the current state uses stay set until
// one does or ResetTrigger clears them, as game code expects.
//
// A clip writes, for each track that has keys, the animated object's local scale, local position
// (absolute, in the parent's units), local rotation, or the alpha of the renderers on the object
// (the first four, gathered at the first alpha key after each enable); `custom` runs after the
// tracks for anything else (an interface fade group, say).
// Keys are (normalised time 0..1, value), sorted by time, interpolated linearly.
//
// Behaviours: StateMachineBehaviour objects attached to a state hear OnStateEnter when an animator
// enters it and OnStateExit when it leaves it (by a transition or Play), not when the animator is
// disabled. One behaviour object serves every animator playing the controller, so keep
// per-copy state on the animator's object, not in the behaviour.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rb {

class Animator;

template <class T>
struct Keyframe {
    float time = 0;  // normalised, 0..1
    T value{};
};

// Up to kMaxKeys keys of one animated value, stored inline.
template <class T>
struct Track {
    static constexpr std::size_t kMaxKeys = 8;
    std::array<Keyframe<T>, kMaxKeys> keys{};
    uint8_t count = 0;

    Track() = default;
    Track(std::initializer_list<Keyframe<T>> list) {  // NOLINT: written as {{t, v}, ...}
        for (const auto& k : list)
            if (count < kMaxKeys) keys[count++] = k;
    }
    bool empty() const { return count == 0; }
    T Evaluate(float t) const {
        if (count == 0) return T{};
        if (t <= keys[0].time) return keys[0].value;
        for (uint8_t i = 1; i < count; ++i) {
            if (t <= keys[i].time) {
                const auto& a = keys[i - 1];
                const auto& b = keys[i];
                const float span = b.time - a.time;
                const float u = span > 0 ? (t - a.time) / span : 1.0f;
                return a.value + (b.value - a.value) * u;
            }
        }
        return keys[count - 1].value;
    }
};

struct AnimationClip {
    Track<Vec3> scale{};
    Track<Vec3> position{};
    Track<float> rotation{};  // degrees about z
    Track<float> alpha{};
    void (*custom)(Animator& animator, float normalizedTime) = nullptr;
    bool empty() const { return scale.empty() && position.empty() && rotation.empty() && alpha.empty() && !custom; }
};

struct AnimatorStateDef {
    std::string name;
    float duration = 1;  // seconds at speed 1
    bool loop = false;
    AnimationClip clip{};
};

struct AnimatorStateInfo {
    int state = -1;
    std::string_view name;
    float normalizedTime = 0;  // 0 at entry, 1 after one duration; keeps growing (loops count)
    float length = 0;          // seconds
    bool loop = false;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

class AnimatorController {
public:
    static constexpr int kAnyState = -1;
    static constexpr int kMaxTriggers = 32;

    // Returns the new state's index. The first state added is the default one.
    int AddState(AnimatorStateDef def);
    void SetDefaultState(int state);
    // A transition on a trigger; from may be kAnyState. Returns false for a bad state.
    bool AddTransition(int from, int to, std::string_view trigger);
    // A transition once the state's normalised time reaches exitTime (1: after one play).
    bool AddExitTransition(int from, int to, float exitTime = 1.0f);
    // Both: the trigger must be set and the exit time reached.
    bool AddTransition(int from, int to, std::string_view trigger, float exitTime);
    void AddBehaviour(int state, std::unique_ptr<StateMachineBehaviour> behaviour);

    int FindState(std::string_view name) const;
    // The trigger's index, registering the name (at most kMaxTriggers); -1 when full or empty.
    int AddTrigger(std::string_view name);
    int FindTrigger(std::string_view name) const;

    int stateCount() const { return static_cast<int>(states_.size()); }
    int defaultState() const { return defaultState_; }
    const AnimatorStateDef& state(int i) const { return states_[static_cast<std::size_t>(i)].def; }

private:
    friend class Animator;
    struct Transition {
        int from = kAnyState, to = 0;
        int trigger = -1;       // -1: none
        float exitTime = -1;    // below 0: none
    };
    struct State {
        AnimatorStateDef def;
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
        // What a tick tries from this state, in the order it tries them: the any-state
        // transitions, then the state's own, each in the order added.
        std::vector<Transition> candidates;
        // None of them can be taken while no trigger of this mask is set and the normalised
        // time is below this (the earliest exit time of those that need no trigger).
        uint32_t triggerMask = 0;
        float firstExit = 0;
    };
    bool Valid(int s) const { return s >= 0 && s < stateCount(); }
    bool Add(Transition t);
    void ListCandidates(State& state, int index) const;

    std::vector<State> states_;
    std::vector<Transition> transitions_;  // in the order added; any-state ones are tried first
    std::vector<std::string> triggers_;
    int defaultState_ = 0;
};

}  // namespace rb
