#pragma once
// IceBonus: the freeze. Collected, it slows every meteor to 40 % (SpeedController's slider) for
// `_timeLeght` seconds after the last freeze, with the frost overlay on the meteors
// (the bonuses' FreezeStatus), and then brings the speed back to 100 over 1.75 s.
//
// The end of a freeze is one tween sequence with the id "SpeedReturn": a second freeze kills it
// (without completing it) and starts its own, so the slow-down lasts from the last freeze. The
// return tween itself has no id: a freeze collected while the speed is still coming back sets
// 40, and the running return keeps moving it towards 100 until its 1.75 s are over.
#include "bonuses/bonus_class.h"

namespace rb::game {

class IceBonus : public BonusClass {
public:
    static constexpr const char* kReturnId = "SpeedReturn";
    static constexpr float kReturnSeconds = 1.75f;
    static constexpr float kDefaultSeconds = 6;
    // How much longer a freeze keeps a meteor in flight, at most: 60 % of the time lost while it
    // lasts, and about half that again while the speed comes back.
    static constexpr float HoldBack(float seconds) { return (1.0f - 0.4f) * (seconds + kReturnSeconds * 0.5f); }

    float _timeLeght = kDefaultSeconds;

    void Awake() override;
    std::string_view kindName() const override { return "freeze"; }

protected:
    void ActivateBonus() override;
};

}  // namespace rb::game
