#pragma once
// PrizeController: the chest's prize window. A shot chest calls OpenPrize with the prize; the window slides in, and the money is paid only for a
// rewarded video watched to the end, started with the get-prize button. The window closes by
// itself 9 s after it opened unless the button was pressed, and has a close button. While a
// prize is offered (isEnable() false) no further chest is spawned.
//
// A scene singleton on the window's own object, which also carries the window's Animator:
// the triggers "Open" and "Close" play its slide in and out, and the end of "Close" calls
// OffWindow (the scene attaches that to the animation). The window starts hidden (Awake).
//
// The prize is a 32-bit amount as the chest gives it; a prize of 0 or less is never paid (money
// only ever comes in through a prize).
#include <cstdint>
#include <string>

#include "economy/reward_offer.h"
#include "economy/reward_window.h"
#include "frame/mono_singleton.h"
#include "platform/core/object.h"

namespace rb {
class Animator;
class RectTransform;
class Text;
}  // namespace rb

namespace rb::game {

class PrizeController : public MonoSingleton<PrizeController> {
public:
    static constexpr const char* kName = "PrizeController";

    static constexpr float kAutoCloseSeconds = 9;
    // Input is off for this long after the close, and after the get-prize press.
    static constexpr float kCloseInputSeconds = 0.3f;
    static constexpr float kPressInputSeconds = 0.5f;

    // --- scene values ---
    Ref<Animator> MainAnimation;  // triggers "Open" and "Close"
    Ref<Text> PriseCount;         // "$ 1 700"
    Ref<RectTransform> GetButton;
    Ref<RectTransform> CloseButton;

    void OpenPrize(int32_t countPrize);
    // The get-prize button: a rewarded video (the automatic close is off from now on). Without a
    // connection the no-connection window opens; without a video nothing more happens. Either
    // way the window stays until the close button.
    void GetPrize();
    // The video's completion: pays exactly the prize and closes the window.
    void GetReward(bool status);
    // The close button (true: with the button sound) and the closes of the window itself.
    void ClosePrize(bool isSound);
    // The automatic close, 9 s after the window opened.
    void Close();
    // Hides the window's object (at the end of the close animation).
    void OffWindow();

    int32_t countPrize() const { return _countPrize; }
    // No prize is being offered: a chest may spawn.
    bool isEnable() const { return _isEnable; }
    bool rewardOn() const { return _offer.waiting(); }
    // Since the launch, saturating: prizes offered, and money paid out.
    int64_t offered() const { return _offered; }
    int64_t paid() const { return _paid; }

    // The adverts the prize button plays.
    void SetAds(AdsPort& ads) { _offer.SetAds(ads); }

    void Awake() override;

private:
    int32_t _countPrize = 0;
    bool _isEnable = true;
    RewardOffer _offer;
    int64_t _offered = 0;
    int64_t _paid = 0;
    std::string _amountText = RewardWindow::AmountScratch();
};

}  // namespace rb::game
