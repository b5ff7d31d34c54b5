/*
 * Two timer chains, started and stopped by the wave status, put bonuses into play. Both place
 * their objects through Spawn, which raises the shared _delay flag, and both read that flag first,
 * so two bonuses never appear close together. Each step arms its own next timer on whichever path
 * it takes, so a chain runs until it is cancelled.
 */
#include "bonuses/meteor_bonus_spawn_controller.h"

#include "bonuses/bonus_stats.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/statistic_controller.h"
#include "meteors/wave_controller.h"
#include "platform/core/engine.h"
#include "pool/vesk_pool.h"

namespace rb::game {

void MeteorBonusSpawnController::Awake() {
    WaveController::WaveStatus.Add(this, &MeteorBonusSpawnController::StartSpawn);
}

void MeteorBonusSpawnController::StartSpawn(bool status) {
    if (status) {
        Invoke(&MeteorBonusSpawnController::SpawnBonus, static_cast<float>(Rand::Range(10, 19)));
        Invoke(&MeteorBonusSpawnController::ChestSpawnBonus, static_cast<float>(Rand::Range(8, 15)));
    } else {
        CancelInvoke(&MeteorBonusSpawnController::SpawnBonus);
        CancelInvoke(&MeteorBonusSpawnController::ChestSpawnBonus);
    }
}

void MeteorBonusSpawnController::SpawnBonus() {
    // The retry is longer than the 3.5 s guard, so the guard met here has ended by then; only a
    // newer chest spawn can block it again.
    if (_delay) {
        Invoke(&MeteorBonusSpawnController::SpawnBonus, 4.0f);
        return;
    }
    // Stays -1 with an empty list: no event is sent, but the chain goes on.
    int32_t index = -1;
    if (!MeteorBonus.empty()) {
        // Both ends of the range can be drawn, hence the size minus one.
        index = Rand::Range(0, static_cast<int32_t>(MeteorBonus.size()) - 1);
        if (Spawn(SpawnBase, MeteorBonus[static_cast<std::size_t>(index)]) && index <= 1)
            BonusStats::Spawned(index == 0 ? BonusKind::fire : BonusKind::freeze);
    }
    Invoke(&MeteorBonusSpawnController::SpawnBonus, static_cast<float>(Rand::Range(20, 34)));
    // Sent for the draw, also when the point was the origin and nothing appeared.
    if (index == 1) StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Ice Bonus", "Spawn");
    if (index == 0) StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Fire Bonus", "Spawn");
}

void MeteorBonusSpawnController::ChestSpawnBonus() {
    // With the prize window open the step skips the short retry and waits the full 75 to 114 s.
    if (shared::PrizeController::isEnable) {
        if (_delay || !_ads->isCanReward()) {
            Invoke(&MeteorBonusSpawnController::ChestSpawnBonus, 5.0f);
            return;
        }
        if (Spawn(ChestSpawnBase, ChestBonus)) BonusStats::Spawned(BonusKind::chest);
    }
    Invoke(&MeteorBonusSpawnController::ChestSpawnBonus, static_cast<float>(Rand::Range(75, 114)));
    // Sent also when the prize window was open and nothing was spawned.
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Chest Reward", "Spawn");
}

GameObject* MeteorBonusSpawnController::Spawn(const std::vector<Ref<GameObject>>& bases, const Template* tmpl) {
    if (bases.empty()) return nullptr;
    const GameObject* base = bases[static_cast<std::size_t>(Rand::Range(0, static_cast<int32_t>(bases.size()) - 1))].Get();
    // An empty reference becomes the origin and is refused below like a point placed there. Since
    // z is cleared first, a point at (0, 0, 5) is refused too.
    Vec3 position = base ? base->position() : Vec3{};
    position.z = 0;
    if (position == Vec3{}) return nullptr;
    const int32_t a = Rand::Range(0, 39);
    GameObject* copy = VeskPoolObject::VeskPool::Spawn(tmpl, ToParent.Get());
    // The draw lifts the copy by 0 to 0.39 units, so 25 gives 0.25.
    if (copy) copy->SetPosition({position.x, position.y + static_cast<float>(a) / 100.0f, 0});
    _delay = true;
    Invoke(&MeteorBonusSpawnController::OffDelay, kSpacingSeconds);
    return copy;
}

}  // namespace rb::game
