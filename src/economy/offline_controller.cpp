/*
 * Leaving the game stores a time stamp and a flag, and coming back turns the time between into
 * money that waits in _plusMining. The flag in Prefs links the two halves, so a restart is handled
 * like a resume. EndMining works out the amount and opens the window; CloseWindowMining, called
 * directly or through the offer's bound handler, pays the amount and zeroes it.
 */
#include "economy/offline_controller.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "ads/ads_port.h"
#include "economy/mining_controller.h"
#include "economy/reward_window.h"
#include "economy/upgrade_manager.h"
#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "guns/touch_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "frame/ui_localization.h"

namespace rb::game {

int64_t OfflineController::ElapsedSeconds(BinaryDate::TimePoint stampUtc, BinaryDate::TimePoint nowUtc) {
    // The counts are in 100 ns ticks, 10,000,000 to the second. The division truncates towards
    // zero, so a stamp half a second in the future gives 0, not -1.
    return SubSat(nowUtc.time_since_epoch().count(), stampUtc.time_since_epoch().count()) / 10'000'000;
}

int32_t OfflineController::AmountFor(int64_t elapsedSeconds, float ratePerMinute, int32_t freeSeconds,
                                     int32_t mostSeconds) {
    // The away time is a 32-bit count of seconds: beyond it, it saturates rather than wraps.
    const int64_t away = std::clamp<int64_t>(elapsedSeconds, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max());
    // With the defaults, 100 s away leaves 40 counted; at a rate of 20 that is 13.33, paid as 13.
    int64_t counted = away - freeSeconds;
    if (counted < 1) return 0;
    // The cap applies after the free time is taken off, so the full day's pay needs 86,460 s away
    // with the defaults.
    counted = std::min<int64_t>(counted, mostSeconds);
    float amount = static_cast<float>(counted) * (ratePerMinute / 60.0f);
    if (!(amount >= 1.0f)) amount = 1.0f;  // NaN too
    return ToInt(amount);
}

void OfflineController::Awake() { _offer.Bind(this, &OfflineController::CloseWindowMining); }

void OfflineController::Start() {
    // The subscription goes to the port the offer holds at this moment; a later SetAds does not
    // move it.
    _offer.ads().NoConnectionOpen().Add(this, &OfflineController::CheckHidden);
    if (Prefs::GetInt(SaveKeys::MiningOn, 0) == 1) EndMining();
}

void OfflineController::OnApplicationPause(bool paused) {
    if (paused) StartMining();
    else EndMining();
}

void OfflineController::OnApplicationQuit() { StartMining(); }

void OfflineController::StartMining() {
    // The stamp goes in before the flag, so a raised flag has its stamp already written. A quit
    // after a pause moves the stamp to the later instant.
    SaveManager::SetDate(SaveKeys::TimeStartMining, Services::device().Now());
    Prefs::SetInt(SaveKeys::MiningOn, 1);
}

std::string_view OfflineController::AwayKey(int64_t seconds, std::string& first, std::string& second) {
    if (seconds < 0) seconds = 0;
    const int64_t minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    auto put = [](std::string& out, int64_t v) {
        char digits[24];
        const auto done = std::to_chars(digits, digits + sizeof digits, v);
        out.assign(digits, static_cast<std::size_t>(done.ptr - digits));
    };
    // 93,784 s is 1,563 minutes, 26 hours, 1 day: the texts become "1" and "2", and the odd
    // minutes are dropped.
    if (days > 0) {
        put(first, days);
        put(second, hours % 24);
        return "offline_away_days";
    }
    if (hours > 0) {
        put(first, hours);
        put(second, minutes % 60);
        return "offline_away_hours";
    }
    put(first, minutes);
    // The caller's string is reused, so it may still hold the hours or minutes of an earlier
    // return.
    second.clear();
    return "offline_away_minutes";
}

void OfflineController::EndMining() {
    GameObject* box = BoxWindow.Get();
    if (Prefs::GetInt(SaveKeys::MiningOn, 0) != 1) {
        if (box) box->SetActive(false);
        return;
    }
    // Cleared ahead of the early returns below, so one absence cannot be offered twice.
    Prefs::SetInt(SaveKeys::MiningOn, 0);
    const auto stamp = SaveManager::GetDate(SaveKeys::TimeStartMining);
    const int32_t amount =
        stamp ? AmountFor(ElapsedSeconds(*stamp, Services::device().Now()), UpgradeManager::Single()->GetOffline(),
                          FreeSeconds, MostSeconds)
              : 0;
    // A missing stamp ends here too, which is why *stamp can be read further down without another
    // test.
    if (amount < 1) {
        if (box) box->SetActive(false);
        return;
    }
    RewardWindow::ShowAmount(CountMining.Get(), amount, _amountText);
    if (Text* away = AwayTime.Get())
        if (auto* binder = UILocalization::Of(*away)) {
            // The text tells the whole absence, free time included and uncapped: three days read
            // as 3 days 0 hours although one day is paid.
            const std::string_view key = AwayKey(ElapsedSeconds(*stamp, Services::device().Now()), _awayFirst, _awaySecond);
            binder->Show(key, _awayFirst, _awaySecond);
        }
    _plusMining = amount;
    _offered = AddSat(_offered, amount);
    OpenWindowMining();
}

void OfflineController::OpenWindowMining() {
    if (GameObject* box = BoxWindow.Get()) box->SetActive(true);
    TouchController::Single()->StatusRaycaster(false);
    if (CanvasGroup* group = MiningWindow.Get()) {
        // A close still fading out must not hide the window it has just been opened again.
        tw::Kill(group);
        // PlayClose leaves the group transparent and deaf to input, so all three settings are put
        // back.
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // The killed fade would have switched UI input on at its end; now this call has to.
    RewardWindow::SetUiInput(true);
    gameObject().SetLocalPosition({0, 0, RewardWindow::kWindowZ});
    if (GameObject* panel = AnimateWindow.Get()) {
        tw::Kill(panel);
        panel->SetLocalScale({1, 1, 1});
    }
}

void OfflineController::DoubleScore() {
    SoundController::Single()->PlaySound(Sounds::Button, 0.7f);
    if (!_offer.Watch(ListRewardAds::reward_DoubleOffline)) return;
    StatisticController::SendEvent(ListCategoryStat::AdsCollect, "Offline", "Touch");
}

void OfflineController::CloseWindowMining(bool x2) {
    CancelInvoke();
    // Drop stands first so that it also runs for a plain collect, ending any wait for a video.
    if (_offer.Drop() && x2) StatisticController::SendEvent(ListCategoryStat::AdsCollect, "Offline", "Completed");
    // A second call during the closing fade finds 0 and pays nothing.
    if (_plusMining == 0) return;
    // Widened before doubling: 2,147,483,647 becomes 4,294,967,294, which 32 bits cannot hold.
    const int64_t paid = x2 ? int64_t{_plusMining} * 2 : int64_t{_plusMining};
    MiningController::Single()->SetMoney(paid, MoneySource::Offline);
    _paid = AddSat(_paid, paid);
    RewardWindow::PlayClose(MiningWindow.Get(), AnimateWindow.Get(), BoxWindow.Get());
    TouchController::Single()->StatusRaycaster(true);
    SoundController::Single()->PlaySound(Sounds::GetPrise, 0.4f);
    _plusMining = 0;
}

void OfflineController::CheckHidden(bool status) {
    const GameObject* box = BoxWindow.Get();
    RewardWindow::FadeForNoConnection(MiningWindow.Get(), box && box->activeSelf(), status);
}

}  // namespace rb::game
