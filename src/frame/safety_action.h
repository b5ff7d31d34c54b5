#pragma once
// SafetyAction::SafeInvoke: how every game event is raised. With no subscriber it does nothing
// and reports nothing; otherwise it raises the event with the given arguments. It catches
// nothing: whatever a subscriber does reaches the caller.
//
//   SafetyAction::SafeInvoke(UpdateManager::UpdateThis);
//   SafetyAction::SafeInvoke(WaveController::WaveStatus, true);
//   SafetyAction::SafeInvoke(BonusSuperLaser::SuperLaserStatus, true, power);
#include <utility>

#include "platform/core/event.h"

namespace rb::game::SafetyAction {

// Raising an empty list is already a no-op for our events, so there is no separate check to
// pay for on every frame event.
inline void SafeInvoke(Event<>& e) { e.Raise(); }

template <class A, class T>
void SafeInvoke(Event<A>& e, T&& a) {
    e.Raise(std::forward<T>(a));
}

template <class A, class B, class T, class U>
void SafeInvoke(Event<A, B>& e, T&& a, U&& b) {
    e.Raise(std::forward<T>(a), std::forward<U>(b));
}

}  // namespace rb::game::SafetyAction
