#pragma once
// OfflineController: money the station mines while the game is away. A scene singleton on an
// object that stays active (it hears the application's pause, resume and quit); its window is
// the child BoxWindow.
//
// Away stamp: every pause and the quit write "TimeStartMining" (the device clock in binary date
// form, local kind) and then "MiningOn" := 1; the next start or resume consumes it once
// (EndMining: "MiningOn" := 0 first). The stamp holds the instant itself (UTC ticks; the kind
// only says it is shown in local time), so the elapsed time is the true time between the two
// instants, in whole seconds, whatever the zone or summer time did meanwhile:
//   counted = elapsed - 60 (StartOfflineSecond); below 1 nothing is offered
//   counted is at most 86400 (EndOfflineSecond, one day)
//   amount  = counted * (GetOffline() / 60), in single precision, at least 1, truncated to 32 bits
// with the offline upgrade's rate at the moment of return. At rate 5 a minute: 61 s -> $ 1,
// 10 min -> 45, three days -> 7,200.
//
// Nothing is paid until the player collects: the amount lives only in _plusMining, a new return
// replaces it, and closing the game before collecting loses it. Collect pays it once, double
// (64-bit) through a completed rewarded video.
//
// Mended on purpose:
//   - The elapsed seconds are worked out in 64 bits and saturate to the 32-bit range (a clock
//     moved years forward, or a stamp from year 1, reads as "very long" and pays one day), and
//     the amount saturates at 2,147,483,647 instead of wrapping round.
//   - The absence is measured between the two instants, not between the two local clock
//     readings: 11 minutes across the end of summer time are 11 minutes (local readings would
//     say -49 and pay nothing), and across its start 11 as well (not 71).
//   - A clock set back, a stamp in the future, a stamp that does not parse or is out of the
//     date form's range: nothing is offered and the window stays hidden.
#include <cstdint>
#include <string>

#include "economy/reward_offer.h"
#include "economy/reward_window.h"
#include "frame/mono_singleton.h"
#include "platform/core/object.h"
#include "platform/services/binary_date.h"

namespace rb {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace rb

namespace rb::game {

class OfflineController : public MonoSingleton<OfflineController> {
public:
    static constexpr const char* kName = "OfflineController";

    static constexpr int32_t StartOfflineSecond = 60;
    static constexpr int32_t EndOfflineSecond = 86400;
    // The free time and the most that is paid, StartOfflineSecond and EndOfflineSecond unless
    // the scene (or a tuning) sets others.
    int32_t FreeSeconds = StartOfflineSecond;
    int32_t MostSeconds = EndOfflineSecond;

    // --- scene values ---
    Ref<GameObject> BoxWindow;       // the window's root, shown while an amount waits
    Ref<CanvasGroup> MiningWindow;   // its fade group
    Ref<Text> CountMining;           // the amount, "$ 7 200"
    Ref<Text> AwayTime;              // how long the player was away, above the amount (bound to a key)
    Ref<GameObject> AnimateWindow;   // the panel scaled when the window closes
    // The window's buttons, for whoever has to find them on screen (the simulated player).
    Ref<RectTransform> CollectButton;
    Ref<RectTransform> DoubleButton;

    // The amount for `elapsedSeconds` away at `ratePerMinute` (GetOffline()); 0 when the absence
    // earns nothing. Saturates as described above.
    static int32_t AmountFor(int64_t elapsedSeconds, float ratePerMinute, int32_t freeSeconds = StartOfflineSecond,
                             int32_t mostSeconds = EndOfflineSecond);
    // Whole seconds from a stamp to now, the true time between the two instants (a change of
    // zone or of summer time in between does not count); saturates in 64 bits.
    static int64_t ElapsedSeconds(BinaryDate::TimePoint stampUtc, BinaryDate::TimePoint nowUtc);

    // How `seconds` away reads: the key of its form and its numbers ("3 h 12 min": the hours key
    // with 3 and 12; under an hour the minutes, from a day on days and hours), into `first` and
    // `second` (no allocation once they have the room).
    static std::string_view AwayKey(int64_t seconds, std::string& first, std::string& second);

    // Writes the away stamp.
    void StartMining();
    // Consumes a waiting stamp: opens the window with its amount, or keeps it hidden.
    void EndMining();
    void OpenWindowMining();
    // The collect button (false) and the rewarded video's completion (true).
    void CloseWindowMining(bool x2);
    // The double button: a rewarded video; when it is watched to the end the amount is paid
    // twice. Without a connection the no-connection window opens instead; without a video ready
    // nothing happens and the collect button still works.
    void DoubleScore();
    // The no-connection window opened (true) or closed (false).
    void CheckHidden(bool status);

    // The amount waiting to be collected (0: none).
    int32_t plusMining() const { return _plusMining; }
    // Waiting for a video started with the double button.
    bool rewardOn() const { return _offer.waiting(); }
    // Since the launch, saturating: amounts offered, and money paid out (doubling included).
    int64_t offered() const { return _offered; }
    int64_t paid() const { return _paid; }

    // The adverts the double button plays; the window fades for their no-connection window.
    void SetAds(AdsPort& ads) { _offer.SetAds(ads); }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int32_t _plusMining = 0;
    RewardOffer _offer;
    int64_t _offered = 0;
    int64_t _paid = 0;
    std::string _amountText = RewardWindow::AmountScratch();
    std::string _awayFirst = RewardWindow::AmountScratch(), _awaySecond = RewardWindow::AmountScratch();
};

}  // namespace rb::game
