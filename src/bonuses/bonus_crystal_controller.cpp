/*
 * Turns a destroyed meteor into a crystal: takes a pooled copy, places it, starts its growth and
 * writes its worth. Without a node or a copy nothing is counted or reported.
 */
#include "bonuses/bonus_crystal_controller.h"

#include "bonuses/bonus_crystal.h"
#include "bonuses/bonus_stats.h"
#include "frame/statistic_controller.h"
#include "platform/core/saturate.h"
#include "platform/tween/shortcuts.h"
#include "pool/vesk_pool.h"

namespace rb::game {

void BonusCrystalController::AddBonus(GameObject* pos, int64_t conutBonus) {
    if (!pos) return;
    GameObject* copy = VeskPoolObject::VeskPool::Spawn(BonusPrefab, ToParent.Get());
    if (!copy) return;
    copy->SetPosition(pos->position());
    // A grow cut short in the copy's last life would leave it small: finish it first.
    tw::Kill(copy, true);
    // Must be read before the shrink, as it is the growth's end value.
    const Vec3 s = copy->localScale();
    copy->SetLocalScale({0.35f, 0.35f, 1});
    tw::Scale(copy, s, 0.35f);
    // Overwrites the worth left from an earlier use: 50 pays 100, and huge values saturate.
    if (auto* crystal = copy->GetComponentInChildren<BonusCrystal>()) crystal->CountPlus = MulSat(conutBonus, 2);
    BonusStats::Spawned(BonusKind::crystal);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Crystal", "Killed");
}

}  // namespace rb::game
