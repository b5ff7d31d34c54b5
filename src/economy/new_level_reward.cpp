/*
 * Prices a level-up reward from the saved layer offset and the meteor spawner's values, shows it
 * in an animated window and pays it into the player's balance once. OpenWindow stores the amount
 * in _collect, and CloseWindow pays it, plain or doubled, then zeroes it. Awake binds CloseWindow
 * to the advert offer, so that has to happen before DoubleScore starts a video.
 */
#include "economy/new_level_reward.h"

#include "ads/ads_port.h"
#include "economy/mining_controller.h"
#include "economy/reward_window.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "guns/touch_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/store/prefs.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {

int64_t NewLevelReward::RewardFor(int32_t n, float defautMeteorValue, float layerValue, float randomLayerValue,
                                  int64_t factor) {
    const int64_t k = static_cast<int64_t>(n) + 4;
    const float squared = static_cast<float>(k * k);  // |k| <= 2^31 + 3: the square fits in 64 bits
    const float value = defautMeteorValue * (layerValue * squared + 1.0f + randomLayerValue);
    // The fraction is dropped before the factor is applied: D = 10, L = 0.5, R = 0.25 and n = 2
    // give 10 * (0.5 * 36 + 1.25) = 192.5, cut to 192, then 384 with a factor of 2, not 385.
    return MulSat(SaturatingCast<int64_t>(value), factor);
}

void NewLevelReward::Awake() {
    if (GameObject* window = Window.Get()) window->SetActive(false);
    _offer.Bind(this, &NewLevelReward::CloseWindow);
}

void NewLevelReward::SetAds(AdsPort& ads) {
    // Unsubscribes from the old port while _offer still refers to it; after SetAds it could no
    // longer be reached here, and its events would keep calling CheckHidden.
    _offer.ads().NoConnectionOpen().Remove(this, &NewLevelReward::CheckHidden);
    _offer.SetAds(ads);
    ads.NoConnectionOpen().Add(this, &NewLevelReward::CheckHidden);
}

void NewLevelReward::OpenWindow() {
    _isShow = true;
    if (GameObject* window = Window.Get()) window->SetActive(true);
    TouchController::Single()->StatusRaycaster(false);

    const SpawnMeteorPoint* spawner = SpawnMeteorPoint::Single();
    const int64_t reward = RewardFor(Prefs::GetInt(SaveKeys::CurrentLayers, 0), spawner->DefautMeteorValue,
                                     spawner->LayerValue, spawner->RandomLayerValue, RewardFactor);
    // Overwrites a reward still waiting, while _offered counts both, so _offered can exceed what
    // is ever paid.
    _collect = reward;
    _offered = AddSat(_offered, reward);
    RewardWindow::ShowAmount(CountMining.Get(), reward, _amountText);

    RewardWindow::SetUiInput(false);
    gameObject().SetLocalPosition({0, 0, RewardWindow::kWindowZ});
    CanvasGroup* group = FadeWindow.Get();
    // A close still fading out must not hide the window that has just opened again.
    if (group) tw::Kill(group);
    if (GameObject* panel = AnimateWindow.Get()) {
        // Ends a pop-in still running, so its callback can't turn input on early; the new sequence
        // does so after 0.25 + 0.15 + 0.3 = 0.7 s.
        tw::Kill(panel);
        panel->SetLocalScale({kOpenScale, kOpenScale, 1});
        tw::NewSequence()
            .Append(tw::Scale(panel, kOvershootScale, kOvershootSeconds))
            .Append(tw::Scale(panel, 1.0f, kSettleSeconds))
            .AppendInterval(kInputDelaySeconds)
            .AppendCallback([] { RewardWindow::SetUiInput(true); })
            .SetTarget(panel);
    } else {
        // With no panel there is no sequence to turn input back on, so it is done at once.
        RewardWindow::SetUiInput(true);
    }
    if (group) {
        // The callback holds a Ref and checks it, since the group may be destroyed before the fade
        // completes.
        tw::Fade(group, 1, RewardWindow::kFadeSeconds).OnComplete([g = Ref<CanvasGroup>(group)] {
            if (CanvasGroup* c = g.Get()) {
                c->SetInteractable(true);
                c->SetBlocksRaycasts(true);
            }
        });
    }
}

void NewLevelReward::DoubleScore() {
    SoundController::Single()->PlaySound(Sounds::Button, 0.7f);
    if (!_offer.Watch(ListRewardAds::reward_DoubleNewLevel)) return;
    StatisticController::SendEvent(ListCategoryStat::AdsCollect, "New Level", "Touch");
}

void NewLevelReward::CloseWindow(bool x2) {
    CancelInvoke();
    if (_offer.Drop() && x2) StatisticController::SendEvent(ListCategoryStat::AdsCollect, "New Level", "Completed");
    // Zero means nothing is waiting, so a second close pays nothing.
    if (_collect == 0) return;
    const int64_t paid = x2 ? MulSat(_collect, 2) : _collect;
    MiningController::Single()->SetMoney(paid, MoneySource::LevelReward);
    _paid = AddSat(_paid, paid);
    RewardWindow::PlayClose(FadeWindow.Get(), AnimateWindow.Get(), Window.Get(),
                            this, [](Component& self) { static_cast<NewLevelReward&>(self)._isShow = false; });
    TouchController::Single()->StatusRaycaster(true);
    SoundController::Single()->PlaySound(Sounds::GetPrise, 0.4f);
    _collect = 0;
}

void NewLevelReward::CheckHidden(bool status) {
    const GameObject* window = Window.Get();
    RewardWindow::FadeForNoConnection(FadeWindow.Get(), window && window->activeSelf(), status);
}

}  // namespace rb::game
