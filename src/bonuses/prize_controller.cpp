#include "bonuses/prize_controller.h"

#include "economy/mining_controller.h"
#include "economy/reward_window.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/render/animator.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/text.h"

namespace rb::game {
namespace {

// Input off now and on again after `seconds` of real time, a wait that survives whatever else
// the window cancels.
void InputOffFor(float seconds) {
    RewardWindow::SetUiInput(false);
    tw::NewSequence().AppendInterval(seconds).AppendCallback([] { RewardWindow::SetUiInput(true); });
}

}  // namespace

void PrizeController::Awake() { OffWindow(); }

void PrizeController::OffWindow() { gameObject().SetActive(false); }

void PrizeController::OpenPrize(int32_t countPrize) {
    gameObject().SetActive(true);
    shared::PrizeController::isEnable = false;
    _countPrize = countPrize;
    _offered = AddSat(_offered, countPrize > 0 ? countPrize : 0);
    RewardWindow::ShowAmount(PriseCount.Get(), countPrize, _amountText);
    if (Animator* animator = MainAnimation.Get()) animator->SetTrigger("Open");
    Invoke(&PrizeController::Close, kAutoCloseSeconds);
}

void PrizeController::ClosePrize(bool isSound) {
    InputOffFor(kCloseInputSeconds);
    shared::PrizeController::isEnable = true;
    _countPrize = 0;
    CancelInvoke();
    if (_rewardOn) {
        _rewardOn = false;
        // The video's subscription comes with the advert broker.
    }
    if (Animator* animator = MainAnimation.Get()) animator->SetTrigger("Close");
    if (isSound) SoundController::Single()->PlaySound(Sounds::Button, 0.7f);
}

void PrizeController::Close() { ClosePrize(false); }

void PrizeController::InstallPlugs() {
    shared::PrizeController::OpenPrize.Set([](int32_t prize) { PrizeController::Single()->OpenPrize(prize); });
}

}  // namespace rb::game
