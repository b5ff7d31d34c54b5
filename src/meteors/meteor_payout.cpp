/*
 * Hands one amount to the economy twice, as money and then as label.
 */
#include "meteors/meteor_payout.h"

#include "economy/economy_port.h"

namespace rb::game::MeteorPayout {

void Pay(EconomyPort& economy, int64_t money, Vec3 worldPosition, Color color) {
    // With 30 of 100 left, the sweep takes 200 and 30 arrives here.
    economy.SetMoney(money, MoneySource::LevelUpClear);
    economy.AddScore(money, worldPosition, color, 1.05f, true, false);
}

}  // namespace rb::game::MeteorPayout
