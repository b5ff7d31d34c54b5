/*
 * Registers with Statics a reset for each event.
 */
#include "ads/reward_event.h"

#include "platform/core/statics.h"

namespace rb::game {

RewardEvent::RewardEvent() {
    Statics::Register([](void* self) {
        auto* e = static_cast<RewardEvent*>(self);
        e->Clear();
        // Clear leaves this value, which would tag later subscriptions.
        e->playing_ = 0;
    }, this);
}

}  // namespace rb::game
