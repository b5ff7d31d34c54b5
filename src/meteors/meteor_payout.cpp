/*
 * Passes one amount to both the credit and the label, unfiltered, so a zero take reaches both
 * calls.
 */
#include "meteors/meteor_payout.h"

#include "economy/mining_controller.h"

namespace rb::game::MeteorPayout {

void Pay(int64_t money, Vec3 worldPosition, Color color) {
    MiningController* mining = MiningController::Single();
    mining->SetMoney(money, MoneySource::LevelUpClear);
    mining->AddScore(money, worldPosition, color, 1.05f, true, false);
}

}  // namespace rb::game::MeteorPayout
