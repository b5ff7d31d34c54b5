/*
 * Events from the broker and a repeating timer all end in CheckButton, which picks the visible
 * face; OnDisable undoes every subscription made in OnEnable.
 */
#include "ads/ad_button_controller.h"

#include "platform/core/game_object.h"

namespace rb::game {

void AdButtonController::OnEnable() {
    AdRewardController::VideoCompleted.Add(this, &AdButtonController::StatusChanged);
    AdRewardController::InternetChanges.Add(this, &AdButtonController::StatusChanged);
    InvokeRepeating(&AdButtonController::CheckButton, 0, kCheckSeconds);
}

void AdButtonController::OnDisable() {
    AdRewardController::VideoCompleted.Remove(this, &AdButtonController::StatusChanged);
    AdRewardController::InternetChanges.Remove(this, &AdButtonController::StatusChanged);
    CancelInvoke();
}

void AdButtonController::StatusChanged(bool) { CheckButton(); }

void AdButtonController::CheckButton() {
    // Asking while online also records the answer in RewardAvailable, which stops the broker from
    // announcing a ready video again.
    const bool available = AdRewardController::Single()->isAvailableReward(TypeAds);
    if (GameObject* on = OnButton.Get()) on->SetActive(available);
    if (GameObject* off = OffButton.Get()) off->SetActive(!available);
}

}  // namespace rb::game
