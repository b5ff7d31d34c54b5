#pragma once
// ToScreenIponeX: a layout preview aid. When created, and only on the desktop (where the game is
// laid out and previewed at phone resolutions; on a phone it does nothing), it adds MoveYiPhoneX
// to its world y on a 2436- or 2688-pixel screen (either side) and MoveYiPad on a 2048-pixel one.
#include "platform/core/component.h"

namespace rb::game {

class ToScreenIponeX : public Component {
public:
    float MoveYiPhoneX = 0;
    float MoveYiPad = 0;

    void Awake() override;
};

}  // namespace rb::game
