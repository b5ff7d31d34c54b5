// The bonuses' port as the scene hands it to the meteors: each meteor size rolls its own bonus
// controller, and the speed, the super laser's state and its end are the scene owners'.
#include <gtest/gtest.h>

#include "bonus_fixture.h"

namespace rb::game::bonus_test {
namespace {

TEST_F(BonusTest, EachMeteorSizeRollsItsOwnBonus) {
    BonusesPort& port = meteors->bonuses();
    ASSERT_EQ(&port, static_cast<BonusesPort*>(BonusesController::Single()));
    float* chances[3] = {&BonusCrystalController::Single()->PercenChance, &BonusLevelUpController::Single()->PercenChance,
                         &BonusSuperLaser::Single()->PercenChance};
    const TypeMeteorit sizes[3] = {TypeMeteorit::minis, TypeMeteorit::midle, TypeMeteorit::big};
    for (int sure = 0; sure < 3; ++sure) {
        SCOPED_TRACE(sure);
        for (int i = 0; i < 3; ++i) *chances[i] = i == sure ? 100.0f : -1.0f;  // always / never
        for (int i = 0; i < 3; ++i) EXPECT_EQ(port.GetBonus(sizes[i]), i == sure) << i;
        port.SuperLaserMeteorGone();  // a super-laser meteor rolled above has gone again
        EXPECT_FALSE(BonusSuperLaser::Single()->isSpawn);
    }
}

TEST_F(BonusTest, TheSpeedAndTheSuperLaserAreTheSceneOwners) {
    BonusesPort& port = meteors->bonuses();
    EXPECT_FLOAT_EQ(port.SpeedSlider(), SpeedController::kNormal);
    SpeedController::Single()->SpeedSlider->SetValueWithoutNotify(SpeedController::kFrozen);
    EXPECT_FLOAT_EQ(port.SpeedSlider(), SpeedController::kFrozen);

    BonusSuperLaser* laser = BonusSuperLaser::Single();
    EXPECT_FLOAT_EQ(port.PowerPercent(), laser->PowerPercent());
    EXPECT_FALSE(port.isSuperLaserOn());
    port.AddBonus(TypeMeteorit::big, nullptr, 0);  // a super-laser meteor destroyed
    EXPECT_TRUE(port.isSuperLaserOn());
    EXPECT_TRUE(laser->isOn);
    port.DeactivateSuperLaser();  // a level-up
    EXPECT_FALSE(port.isSuperLaserOn());
}

}  // namespace
}  // namespace rb::game::bonus_test
