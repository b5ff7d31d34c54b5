#pragma once
// BonusCrystalController: whether a new small meteor carries a crystal (the roll of bonus_roll.h,
// with a 20 s pity timer), and the crystal that flies off it when it is destroyed: the crystal
// template grows from 0.35 to its own scale over 0.35 s at the meteor and pays twice the
// meteor's DefaultMoney when collected.
//
// InstallPlugs() routes shared::BonusCrystalController (the meteors' way in) to the singleton.
#include <cstdint>

#include "bonuses/bonus_roll.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rb::game {

class BonusCrystalController final : public BonusRoll<BonusCrystalController> {
public:
    static constexpr const char* kName = "BonusCrystalController";
    static constexpr float kDroughtSeconds = 20;

    const Template* BonusPrefab = nullptr;
    Ref<GameObject> ToParent;

    void AddBonus(GameObject* pos, int64_t conutBonus);

    static void InstallPlugs();
};

}  // namespace rb::game
