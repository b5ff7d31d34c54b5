/*
 * Passes each visibility change to whichever of the two references is set, or to both, looking
 * each one up at the moment of the call.
 */
#include "bonuses/visible_trigget.h"

#include "bonuses/bonus_class.h"
#include "meteors/meteor_controller.h"

namespace rb::game {

void VisibleTrigget::OnBecameVisible() {
    if (BonusClass* bonus = ToTrigger.Get()) bonus->OnBecameVisible();
    if (MeteorController* meteor = ToTriggerMeteor.Get()) meteor->OnBecameVisible();
}

void VisibleTrigget::OnBecameInvisible() {
    if (BonusClass* bonus = ToTrigger.Get()) bonus->OnBecameInvisible();
    if (MeteorController* meteor = ToTriggerMeteor.Get()) meteor->OnBecameInvisible();
}

}  // namespace rb::game
