#pragma once
// NewLevelReward: the money reward offered at every level-up, in a window that pops in 0.6 s
// after the level-up (the player level calls OpenWindow once "CurrentLayers" has grown). A scene
// singleton; its window is the child of the controller's object.
//
//   reward = 2 * trunc(D * (L * (n + 4)^2 + 1 + R))
// with n the saved "CurrentLayers" and D, L, R the meteor spawner's DefautMeteorValue,
// LayerValue and RandomLayerValue: twice the upper money bound of a meteor layer four steps
// above the current offset. The bracket is single precision; (n + 4)^2 is worked out in 64 bits
// (it fits for any 32-bit n), the truncation and the doubling saturate in 64 bits, so a huge
// saved offset gives the largest reward instead of a wrapped, negative one. With D = 1, L = 1,
// R = 0 the first level-up (n = 1) offers 52, or 104 doubled.
//
// isShow is true from the opening until the closing fade ends; money labels and XP icons spawn
// behind the window meanwhile. A second level-up while the window is open replaces the waiting
// reward. Nothing is saved: a reward not collected is lost with the game.
#include <cstdint>
#include <string>

#include "economy/reward_offer.h"
#include "economy/reward_window.h"
#include "frame/mono_singleton.h"
#include "platform/core/object.h"

namespace rb {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace rb

namespace rb::game {

class NewLevelReward : public MonoSingleton<NewLevelReward> {
public:
    static constexpr const char* kName = "NewLevelReward";

    // The pop-in: from 0.85 to 1.07 over 0.25 s, to 1 over 0.15 s, then 0.3 s before input is on.
    static constexpr float kOpenScale = 0.85f;
    static constexpr float kOvershootScale = 1.07f;
    static constexpr float kOvershootSeconds = 0.25f;
    static constexpr float kSettleSeconds = 0.15f;
    static constexpr float kInputDelaySeconds = 0.3f;

    // The reward is this many times the layer bound four steps up (the scene or a tuning may
    // set another factor).
    static constexpr int64_t kRewardFactor = 2;
    int32_t RewardFactor = static_cast<int32_t>(kRewardFactor);

    // --- scene values ---
    Ref<GameObject> Window;         // the window's root, shown while a reward waits
    Ref<CanvasGroup> FadeWindow;    // its fade group
    Ref<Text> CountMining;          // the reward, "$ 52"
    Ref<GameObject> AnimateWindow;  // the panel that pops in and shrinks at the close
    Ref<RectTransform> CollectButton;
    Ref<RectTransform> DoubleButton;

    // The reward at layer offset n with the spawner's values; see above.
    static int64_t RewardFor(int32_t n, float defautMeteorValue, float layerValue, float randomLayerValue,
                             int64_t factor = kRewardFactor);

    void OpenWindow();
    // The collect button (false) and the rewarded video's completion (true).
    void CloseWindow(bool x2);
    // The double button: as the offline window's (a video, the reward twice when watched).
    void DoubleScore();
    // The no-connection window opened (true) or closed (false).
    void CheckHidden(bool status);

    int64_t collect() const { return _collect; }
    // From the opening until the closing fade ends; money labels and XP icons spawn behind the
    // window meanwhile.
    bool isShow() const { return _isShow; }
    bool rewardOn() const { return _offer.waiting(); }
    // Since the launch, saturating: rewards offered, and money paid out (doubling included).
    int64_t offered() const { return _offered; }
    int64_t paid() const { return _paid; }

    // The adverts the double button plays; the window fades for their no-connection window.
    void SetAds(AdsPort& ads);

    void Awake() override;

private:
    int64_t _collect = 0;
    bool _isShow = false;
    RewardOffer _offer;
    int64_t _offered = 0;
    int64_t _paid = 0;
    std::string _amountText = RewardWindow::AmountScratch();
};

}  // namespace rb::game
