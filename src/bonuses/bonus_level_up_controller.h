#pragma once
// BonusLevelUpController: whether a new medium meteor carries a free upgrade (the roll of
// bonus_roll.h, with a 40 s pity timer), and the payout when it is destroyed: the upgrade panel
// scrolls to the upgrades, the upgrade manager grants a free level one second later, and an icon
// flies from the meteor to the chosen panel (swelling, turning upright, fading out on arrival).
//
// The upgrade manager gives the panel's position as it was on its canvas; a panel on a screen
// canvas is in screen pixels there, so the icon, which flies among the meteors, takes it into
// the world through the main camera first.
//
// InstallPlugs() routes shared::BonusLevelUpController (the meteors' way in) to the singleton.
#include "bonuses/bonus_roll.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "shell/shell_port.h"

namespace rb::game {

class BonusLevelUpController final : public BonusRoll<BonusLevelUpController> {
public:
    static constexpr const char* kName = "BonusLevelUpController";
    static constexpr float kDroughtSeconds = 40;
    static constexpr float kUpgradeDelay = 1;

    const Template* BonusPrefab = nullptr;  // the flying icon: a picture in its children
    Ref<GameObject> ToParent;

    void AddBonus(GameObject* pos);

    // The icon turns upright the short way: to 360 from a meteor turned past 180 degrees, else to 0.
    static float IconRotationTarget(float localRotation);
    // The chosen panel's position, as the upgrade manager gives it, in world units.
    static Vec3 PanelWorldPoint(Vec3 panelPosition, int panelIndex);

    // The scroll panel it turns to the upgrades (a NullShellPort until the scene hands over the
    // real shell).
    void SetShell(ShellPort& shell) { _shell = &shell; }

    static void InstallPlugs();

private:
    ShellPort* _shell = &NullShellPort::Instance();
};

}  // namespace rb::game
