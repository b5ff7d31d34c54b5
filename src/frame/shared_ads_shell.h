#pragma once
// Shared members owned by the rewarded-ad and shell subsystems (see plug.h
// for the conventions).
#include "frame/plug.h"
#include "frame/safety_action.h"
#include "platform/core/event.h"
#include "platform/core/statics.h"

namespace rb::game::shared {

struct AdRewardController {
    // A rewarded video is ready now. Fallback: false.
    static inline Plug<bool()> isCanReward{[] { return false; }};
};

struct AdsBonusController {
    static inline StaticValue<bool> StatusBonusDoubleXP{false};
    static inline StaticValue<bool> StatusBonusDoubleMoney{false};
    // Also written by the auto-mining switch.
    static inline StaticValue<bool> StatusBonusAutoMining{false};
    // StatusBonusAutoMining may have changed.
    static inline StaticEvent<> AutoMiningAction;
    static void AutoMiningActionOn() { SafetyAction::SafeInvoke(AutoMiningAction); }
};

struct PushNotification {
    // Singleton access to the notification scheduler, so that it exists from start-up on.
    // Fallback: nothing.
    static inline Plug<void()> Single{[] {}};
};

struct CameraShake {
    // Shake the camera once. Fallback: nothing.
    static inline Plug<void()> ShakeOn{[] {}};
};

struct ArrowScrollController {
    // The player used that side of the scroll panel. Fallback: nothing.
    static inline Plug<void(bool)> ChangePosition{[](bool) {}};
    // Slide the scroll panel to one end. Fallback: nothing.
    static inline Plug<void(bool)> ResetScroll{[](bool) {}};
    // Jump the scroll panel to one end, remembering where it was. Fallback: nothing.
    static inline Plug<void(bool)> ResetScrollPosition{[](bool) {}};
};

// Extensions.FlyIcon (a swarm of pooled icons from one point to another, giving its length in
// seconds) is declared by its owner: its arguments are the owner's to set.

}  // namespace rb::game::shared
