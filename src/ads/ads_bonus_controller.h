#pragma once
// AdsBonusController: one timed-boost panel (double experience, double money or auto mining).
// The player presses its button, watches a video, and the boost runs for `seconds`, counting
// down on the panel's timer face; then the panel shows its button again.
//
//   available --GetBonus, video started--> waiting --GetReward(true)--> running --0 s--> available
//
// With seconds = S the timer shows S, S-1, ..., 1 at one-second steps of game time (never
// 00:00:00) and the boost ends S seconds after it began. A restart ends every boost: the flags
// are not saved. A disabled panel stops its countdown.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/ad_reward_controller.h"
#include "frame/safety_action.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"
#include "shell/shell_port.h"

namespace rb {
class Text;
}

namespace rb::game {

class AdsBonusController : public Component {
public:
    enum class ListBonus : int32_t { DoubleXP = 0, DoubleMoney = 1, AutoMining = 2 };
    static constexpr int kBonusCount = 3;
    // "00:00:00" and "00 : 00 : 00", with room for a large hour count.
    static constexpr std::size_t kTimeTextCapacity = 40;

    // The boosts' state (false at every launch). The other folders read it, and the auto-mining
    // switch sets StatusBonusAutoMining, through the adverts' port (AdsPort).
    static inline StaticValue<bool> StatusBonusDoubleXP{false};
    static inline StaticValue<bool> StatusBonusDoubleMoney{false};
    static inline StaticValue<bool> StatusBonusAutoMining{false};
    // StatusBonusAutoMining may have changed.
    static inline StaticEvent<> AutoMiningAction;
    static void AutoMiningActionOn() { SafetyAction::SafeInvoke(AutoMiningAction); }

    // --- scene values ---
    ListBonus Type = ListBonus::DoubleXP;
    int32_t seconds = 300;
    Ref<GameObject> BoxAvailable;
    Ref<GameObject> BoxTimer;
    Ref<Text> TextTimer;

    void GetBonus();
    void GetReward(bool status);
    void Reload();
    void UpdateTimer();

    // x seconds as "HH:MM:SS" ("HH : MM : SS" withSpace): at least two digits each, the hours of
    // the day part only (whole days are not shown). Fractions of a second are dropped; a
    // negative or non-numeric x reads as 0.
    static std::string GetRemainingTime(double x, bool withSpace);
    // The same into a buffer the caller owns (no allocation); returns a view of it.
    static std::string_view FormatRemainingTime(double x, bool withSpace, std::array<char, kTimeTextCapacity>& out);

    // The analytics name of a kind ("" outside the three).
    static std::string_view BonusName(ListBonus type);
    // The flag of a kind (nullptr outside the three).
    static StaticValue<bool>* Flag(ListBonus type);
    // Boosts of a kind granted since the launch.
    static int64_t granted(ListBonus type);

    // The scroll panel a boost turns to the boosts (a NullShellPort until the scene hands over
    // the real shell).
    void SetShell(ShellPort& shell) { _shell = &shell; }

    bool rewardOn() const { return _rewardOn; }
    int32_t timerCount() const { return _timerCount; }

    void OnDisable() override;

private:
    void SetBoost(bool on);

    int32_t _timerCount = 0;
    bool _rewardOn = false;
    ShellPort* _shell = &NullShellPort::Instance();
    std::array<char, kTimeTextCapacity> timeText_{};
    static inline StaticValue<std::array<int64_t, kBonusCount>> s_granted{{}};
};

}  // namespace rb::game
