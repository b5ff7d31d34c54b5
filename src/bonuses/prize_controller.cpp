/*
 * Offers one amount at a time and pays it only on a successful video result. OpenPrize stores the
 * amount and arms the timed close; GetPrize stops that timer and starts the video through _offer,
 * whose result arrives in GetReward. The timer and the result both end in ClosePrize, which clears
 * the offer, while the object stays active until OffWindow.
 */
#include "bonuses/prize_controller.h"

#include "ads/ads_port.h"
#include "economy/mining_controller.h"
#include "economy/reward_window.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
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

void PrizeController::Awake() {
    _offer.Bind(this, &PrizeController::GetReward);
    OffWindow();
}

void PrizeController::OffWindow() { gameObject().SetActive(false); }

void PrizeController::OpenPrize(int32_t countPrize) {
    gameObject().SetActive(true);
    _isEnable = false;
    _countPrize = countPrize;
    // A negative prize counts as 0, so the total never falls.
    _offered = AddSat(_offered, countPrize > 0 ? countPrize : 0);
    RewardWindow::ShowAmount(PriseCount.Get(), countPrize, _amountText);
    if (Animator* animator = MainAnimation.Get()) animator->SetTrigger("Open");
    Invoke(&PrizeController::Close, kAutoCloseSeconds);
}

void PrizeController::ClosePrize(bool isSound) {
    InputOffFor(kCloseInputSeconds);
    _isEnable = true;
    _countPrize = 0;
    // Without this, a window closed after 2 s and reopened at 5 s would be shut by the old timer
    // at 9 s.
    CancelInvoke();
    _offer.Drop();
    if (Animator* animator = MainAnimation.Get()) animator->SetTrigger("Close");
    if (isSound) SoundController::Single()->PlaySound(Sounds::Button, 0.7f);
}

void PrizeController::Close() { ClosePrize(false); }

void PrizeController::GetPrize() {
    SoundController::Single()->PlaySound(Sounds::Button, 0.7f);
    // Cancelled before the video is asked for, so the window stays open even when Watch returns
    // false.
    CancelInvoke();
    if (!_offer.Watch(ListRewardAds::reward_ChesReward)) return;
    InputOffFor(kPressInputSeconds);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Chest Reward", "Touch");
}

void PrizeController::GetReward(bool status) {
    if (status && _countPrize > 0) {
        MiningController::Single()->SetMoney(_countPrize, MoneySource::Chest);
        _paid = AddSat(_paid, _countPrize);
        SoundController::Single()->PlaySound(Sounds::PurchaseSound, 0.7f);
        StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Chest Reward", "Reward");
    }
    // Must follow the payment, because ClosePrize sets _countPrize to 0.
    ClosePrize(false);
}

}  // namespace rb::game
