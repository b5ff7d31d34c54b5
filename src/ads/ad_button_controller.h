#pragma once
// AdButtonController: an advert button's two faces, one visible at a time: OnButton while the
// broker says a video can be asked for (always, offline: a press then explains), OffButton when
// not. It looks when enabled, every 0.9 s while enabled, at once when the connection changes or
// a reward arrives, and every frame while it shows OffButton (so a video that becomes ready shows
// its button that frame).
#include "ads/ad_reward_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rb::game {

class AdButtonController : public Component {
public:
    static constexpr float kCheckSeconds = 0.9f;

    // --- scene values ---
    ListRewardAds TypeAds = ListRewardAds::reward_DoubleOffline;
    Ref<GameObject> OnButton;
    Ref<GameObject> OffButton;

    void StatusChanged(bool status);
    void CheckButton();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace rb::game
