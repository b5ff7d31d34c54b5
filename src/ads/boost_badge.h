#pragma once
// BoostBadge: a small badge near the balance while a timed boost runs, with the boost's own
// countdown, so the player sees it wherever the upgrade row is scrolled (the boost's panel may be
// out of view). It follows its panel: shown while the panel's boost is on, hidden otherwise; the
// countdown reads as the panel's does.
#include <array>
#include <cstdint>

#include "ads/ads_bonus_controller.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rb {
class Text;
}

namespace rb::game {

class BoostBadge : public Component {
public:
    // Scene-set.
    Ref<AdsBonusController> Panel;
    Ref<GameObject> Face;   // the badge itself (a child, shown and hidden)
    Ref<Text> Timer;        // its countdown

    bool shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    void Follow();

    bool shown_ = false;
    int32_t shownCount_ = -1;
    std::array<char, AdsBonusController::kTimeTextCapacity> text_{};
};

}  // namespace rb::game
