/*
 * Runs a timed boost from the button press to the end of its countdown. GetBonus asks the broker
 * for a video and subscribes GetReward, which switches the boost's static flag on and calls
 * Reload. Reload picks the visible box from that flag and, while it is on, starts UpdateTimer once
 * a second; at zero UpdateTimer clears the flag and calls Reload again. The flag therefore has to
 * change before Reload runs. Panels of one kind share the flag, but each keeps its own countdown.
 */
#include "ads/ads_bonus_controller.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "frame/constant.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/text.h"

namespace rb::game {
namespace {

constexpr float kTouchLockSeconds = 0.5f;

ListRewardAds PurposeOf(AdsBonusController::ListBonus type) {
    switch (type) {
        case AdsBonusController::ListBonus::DoubleXP: return ListRewardAds::reward_DoubleXP;
        case AdsBonusController::ListBonus::DoubleMoney: return ListRewardAds::reward_DoubleMoney;
        case AdsBonusController::ListBonus::AutoMining: return ListRewardAds::reward_AutoMining;
    }
    return ListRewardAds::reward_AutoMining;
}

void SetTouch(bool on) {
    if (GameObject* events = Constant::EventSystem()) events->SetActive(on);
}

}  // namespace

std::string_view AdsBonusController::BonusName(ListBonus type) {
    switch (type) {
        case ListBonus::DoubleXP: return "Double XP";
        case ListBonus::DoubleMoney: return "Double Money";
        case ListBonus::AutoMining: return "Auto Mining";
    }
    return "";
}

StaticValue<bool>* AdsBonusController::Flag(ListBonus type) {
    switch (type) {
        case ListBonus::DoubleXP: return &StatusBonusDoubleXP;
        case ListBonus::DoubleMoney: return &StatusBonusDoubleMoney;
        case ListBonus::AutoMining: return &StatusBonusAutoMining;
    }
    return nullptr;
}

int64_t AdsBonusController::granted(ListBonus type) {
    const auto i = static_cast<std::size_t>(type);
    // A negative kind becomes a huge size_t, so this one comparison rejects values on both sides
    // of the range.
    return i < s_granted.Get().size() ? s_granted.Get()[i] : 0;
}

std::string_view AdsBonusController::FormatRemainingTime(double x, bool withSpace,
                                                         std::array<char, kTimeTextCapacity>& out) {
    // Whole seconds, saturated: a duration past the 64-bit range is as long as the longest.
    int64_t total = 0;
    // The int64 maximum rounds up to 2^63 as a double, so >= stops every value too large for the
    // cast, infinity included. NaN fails both tests and leaves 0.
    if (x >= static_cast<double>(std::numeric_limits<int64_t>::max())) total = std::numeric_limits<int64_t>::max();
    else if (x > 0) total = static_cast<int64_t>(x);
    // For x = 90061.7 the total is 90061: 25 hours leave 1 after % 24, 1501 minutes leave 1 and
    // the seconds leave 1, giving 01:01:01.
    const long long h = static_cast<long long>(total / 3600 % 24);
    const long long m = static_cast<long long>(total / 60 % 60);
    const long long s = static_cast<long long>(total % 60);
    const int n = std::snprintf(out.data(), out.size(), withSpace ? "%02lld : %02lld : %02lld" : "%02lld:%02lld:%02lld",
                                h, m, s);
    return {out.data(), n > 0 ? static_cast<std::size_t>(n) : 0};
}

std::string AdsBonusController::GetRemainingTime(double x, bool withSpace) {
    std::array<char, kTimeTextCapacity> buf{};
    return std::string(FormatRemainingTime(x, withSpace, buf));
}

void AdsBonusController::GetBonus() {
    const std::string_view name = BonusName(Type);
    if (!AdRewardController::Single()->ShowRewardAd(PurposeOf(Type))) return;
    SetTouch(false);
    tw::NewSequence().AppendInterval(kTouchLockSeconds).AppendCallback([] { SetTouch(true); });
    // Still set when an earlier video closed without reward. The old subscription is replaced, so
    // GetReward is listed once and under the new video.
    if (_rewardOn) AdRewardController::VideoCompleted.Remove(this, &AdsBonusController::GetReward);
    _rewardOn = true;
    AdRewardController::VideoCompleted.Add(this, &AdsBonusController::GetReward);
    StatisticController::SendEvent(ListCategoryStat::AdsBonus, name, "Touch");
}

void AdsBonusController::SetBoost(bool on) {
    switch (Type) {
        case ListBonus::AutoMining:
            StatusBonusAutoMining = on;
            // Raised after the flag is set, so listeners that read it see the new value.
            AutoMiningActionOn();
            break;
        case ListBonus::DoubleMoney: StatusBonusDoubleMoney = on; break;
        case ListBonus::DoubleXP: StatusBonusDoubleXP = on; break;
    }
}

void AdsBonusController::GetReward(bool status) {
    if (status) {
        _shell->ChangePosition(false);
        SetBoost(true);
        const auto i = static_cast<std::size_t>(Type);
        if (i < s_granted.Get().size()) ++s_granted.Get()[i];
        SoundController::Single()->PlaySound(Sounds::PurchaseSound, 1.0f);
        StatisticController::SendEvent(ListCategoryStat::AdsBonus, BonusName(Type), "Completed");
        Reload();
    }
    _rewardOn = false;
    AdRewardController::VideoCompleted.Remove(this, &AdsBonusController::GetReward);
}

void AdsBonusController::Reload() {
    const StaticValue<bool>* flag = Flag(Type);
    const bool active = flag && flag->Get();
    if (GameObject* box = BoxAvailable.Get()) box->SetActive(!active);
    if (GameObject* box = BoxTimer.Get()) box->SetActive(active);
    if (!active) return;
    // One countdown at a time, should a reward come while one runs.
    CancelInvoke(&AdsBonusController::UpdateTimer);
    // With seconds = 3 the ticks show 3, 2 and 1; the fourth, three seconds after the first, finds
    // 0 and ends the boost.
    InvokeRepeating(&AdsBonusController::UpdateTimer, 0, 1);
    _timerCount = seconds;
}

void AdsBonusController::UpdateTimer() {
    if (_timerCount <= 0) {
        // The repeat is stopped here because Reload returns early once the flag is off and would
        // not cancel it.
        CancelInvoke();
        SetBoost(false);
        Reload();
        _shell->ResetScroll(true);
        return;
    }
    if (Text* text = TextTimer.Get()) text->SetText(FormatRemainingTime(_timerCount, false, timeText_));
    // Lowered after the text is set, so between ticks the count is one below the number on screen;
    // BoostBadge adds that one back.
    --_timerCount;
}

void AdsBonusController::OnDisable() { CancelInvoke(); }

}  // namespace rb::game
