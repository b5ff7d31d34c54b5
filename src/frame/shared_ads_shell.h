#pragma once
// Shared members owned by the rewarded-ad subsystem (see plug.h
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

// Extensions.FlyIcon (a swarm of pooled icons from one point to another, giving its length in
// seconds) is declared by its owner: its arguments are the owner's to set.

}  // namespace rb::game::shared
