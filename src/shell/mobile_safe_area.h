#pragma once
// MobileSafeArea: keeps an interface element clear of a screen notch. When created, and only if
// the screen's safe area does not start at (0, 0) (a notch or cut-out is there):
//   1. its local position moves by (SaveAreaHorizontal, SaveAreaVetical);
//   2. SizeOffsetBottom > 0 becomes its rectangle's bottom-edge offset (offsetMin.y);
//   3. SizeOffsetTop > 0 becomes its top-edge offset (offsetMax.y).
// Offsets of 0 or less leave that edge alone; the x offsets are kept.
#include "platform/core/component.h"

namespace rb::game {

class MobileSafeArea : public Component {
public:
    float SaveAreaHorizontal = 0;
    float SaveAreaVetical = 0;
    float SizeOffsetTop = 0;
    float SizeOffsetBottom = 0;

    void Awake() override;
};

}  // namespace rb::game
