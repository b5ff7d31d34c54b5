#pragma once
// FireBonus: the fire blast. Collected, it burns a share of the money out of every meteor on
// screen, nearest first: the burn travels outward from the bonus at 50 units a second, so a
// meteor d units away burns d / 50 seconds later. A small meteor gives all of its DefaultMoney
// (or what it still has), a medium one 75 %, a big one half; the money is credited as mined
// money without the double-money boost. Camera shake, vibration, sound and analytics happen at
// once, also when there is no meteor.
#include <cstdint>

#include "bonuses/bonus_class.h"
#include "meteors/type_meteorit.h"
#include "shell/shell_port.h"

namespace rb::game {

class MeteorController;

class FireBonus : public BonusClass {
public:
    static constexpr float kBurnSpeed = 50;

    void Awake() override;
    std::string_view kindName() const override { return "fire"; }

    // The money a burn asks of a meteor of this class with this DefaultMoney (saturating).
    static int64_t BurnAmount(TypeMeteorit type, int64_t defaultMoney);
    // Burns one meteor now, unless it left the screen or is already exploding.
    static void Burn(MeteorController* meteor);

    // The camera it shakes (a NullShellPort until the scene hands over the real shell).
    void SetShell(ShellPort& shell) { _shell = &shell; }

protected:
    void ActivateBonus() override;

private:
    ShellPort* _shell = &NullShellPort::Instance();
};

}  // namespace rb::game
