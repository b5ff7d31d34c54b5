#include "ads/ad_button_controller.h"

#include "platform/core/game_object.h"

namespace rb::game {

void AdButtonController::OnEnable() {
    AdRewardController::VideoCompleted.Add(this, &AdButtonController::StatusChanged);
    AdRewardController::InternetChanges.Add(this, &AdButtonController::StatusChanged);
    // The right face from the first frame it is seen (a window opening with a video ready shows
    // its button at once), then the regular look.
    CheckButton();
    InvokeRepeating(&AdButtonController::CheckButton, kCheckSeconds, kCheckSeconds);
}

void AdButtonController::Update() {
    // While it says "No video", it looks every frame: the button comes the frame a video is ready.
    if (const GameObject* off = OffButton.Get(); off && off->activeSelf()) CheckButton();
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
