/*
 * Builds the tables an animator runs on: states, transitions and trigger names, each list
 * addressed by index. Adding a state or a transition also refreshes per-state candidate lists,
 * with a trigger mask and an earliest exit time that let a tick dismiss a state without trying its
 * transitions. States must be added before the transitions that name them, because Add rejects an
 * index that does not exist yet.
 */
#include "platform/render/animator_controller.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"

namespace rb {

int AnimatorController::AddState(AnimatorStateDef def) {
    // A zero duration would make normalised time infinite; a tiny one still ends at once.
    if (!(def.duration > 1e-4f)) def.duration = 1e-4f;
    states_.push_back(State{std::move(def), {}, {}});
    // Any-state transitions added earlier must reach this new state too, so its list is filled at
    // once.
    ListCandidates(states_.back(), stateCount() - 1);
    return stateCount() - 1;
}

void AnimatorController::ListCandidates(State& state, int index) const {
    state.candidates.clear();
    for (const Transition& t : transitions_)
        if (t.from == kAnyState) state.candidates.push_back(t);
    for (const Transition& t : transitions_)
        if (t.from == index) state.candidates.push_back(t);
    state.triggerMask = 0;
    state.firstExit = std::numeric_limits<float>::infinity();
    for (const Transition& t : state.candidates) {
        // Example: own transitions on trigger 3, at exit 1.0 and at exit 0.5 give mask 8 and
        // firstExit 0.5. One that needs both trigger and exit time counts in the mask alone; with
        // no pure exit transition firstExit stays infinite.
        if (t.trigger >= 0) state.triggerMask |= 1u << t.trigger;
        else state.firstExit = std::min(state.firstExit, t.exitTime < 0 ? 0.0f : t.exitTime);
    }
}

void AnimatorController::SetDefaultState(int state) {
    if (Valid(state)) defaultState_ = state;
}

bool AnimatorController::Add(Transition t) {
    if ((t.from != kAnyState && !Valid(t.from)) || !Valid(t.to)) {
        Log::Error("animator transition between unknown states ignored");
        return false;
    }
    transitions_.push_back(t);
    // An any-state transition belongs in every list, so all are rebuilt rather than just the
    // source state's.
    for (int i = 0; i < stateCount(); ++i) ListCandidates(states_[static_cast<std::size_t>(i)], i);
    return true;
}

bool AnimatorController::AddTransition(int from, int to, std::string_view trigger) {
    // The name is registered before the states are checked, so a rejected transition still uses up
    // a trigger slot.
    int id = AddTrigger(trigger);
    if (id < 0) return false;
    return Add({from, to, id, -1});
}

bool AnimatorController::AddExitTransition(int from, int to, float exitTime) {
    if (from == kAnyState) {
        Log::Error("an exit-time transition needs a source state");
        return false;
    }
    // A negative value would mean "no exit time", so it is raised to 0, which is reached on entry.
    return Add({from, to, -1, exitTime < 0 ? 0 : exitTime});
}

bool AnimatorController::AddTransition(int from, int to, std::string_view trigger, float exitTime) {
    int id = AddTrigger(trigger);
    if (id < 0) return false;
    return Add({from, to, id, exitTime < 0 ? 0 : exitTime});
}

void AnimatorController::AddBehaviour(int state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    if (Valid(state) && behaviour) states_[static_cast<std::size_t>(state)].behaviours.push_back(std::move(behaviour));
}

int AnimatorController::FindState(std::string_view name) const {
    for (int i = 0; i < stateCount(); ++i)
        if (states_[static_cast<std::size_t>(i)].def.name == name) return i;
    return -1;
}

int AnimatorController::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i] == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddTrigger(std::string_view name) {
    if (name.empty()) return -1;
    if (int id = FindTrigger(name); id >= 0) return id;
    // Each trigger owns one bit of a 32-bit mask; an index past 31 would shift out of range.
    if (static_cast<int>(triggers_.size()) >= kMaxTriggers) {
        Log::Error("too many animator triggers in one controller");
        return -1;
    }
    triggers_.emplace_back(name);
    return static_cast<int>(triggers_.size()) - 1;
}

}  // namespace rb
