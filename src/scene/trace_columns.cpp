#include "scene/trace_columns.h"

#include <cstdint>

#include "economy/mining_controller.h"
#include "economy/upgrade_manager.h"
#include "frame/save_keys.h"
#include "meteors/meteor_controller.h"
#include "platform/core/object.h"
#include "platform/services/run_counters.h"
#include "platform/services/run_summary.h"
#include "platform/store/prefs.h"

namespace rb::game {

void AddTraceColumns(Scene& scene) {
    // Found once here: the getters hold weak references and read 0 if an object is gone.
    const Ref<MiningController> money(scene.FindObjectOfType<MiningController>(true));
    const Ref<UpgradeManager> upgrades(scene.FindObjectOfType<UpgradeManager>(true));

    RunCounters::Add("money", [money] { return money ? money->GetMoney(false) : int64_t{0}; });
    RunCounters::Add("money_earned", [money] { return money ? money->moneyEarned() : int64_t{0}; });
    RunCounters::Add("money_spent", [upgrades] { return upgrades ? upgrades->moneySpent() : int64_t{0}; });
    RunCounters::Add("level", [] { return int64_t{Prefs::GetInt(SaveKeys::CurrentLvl, 0)} + 1; });
    RunCounters::Add("xp", [] { return int64_t{Prefs::GetInt(SaveKeys::CurrentXP, 0)}; });
    RunCounters::Add("upgrade_gun_main", [] { return int64_t{UpgradeManager::Level(UpgradeKind::GunMain)}; });
    RunCounters::Add("upgrade_xp", [] { return int64_t{UpgradeManager::Level(UpgradeKind::XP)}; });
    RunCounters::Add("upgrade_speed", [] { return int64_t{UpgradeManager::Level(UpgradeKind::Speed)}; });
    RunCounters::Add("upgrade_offline", [] { return int64_t{UpgradeManager::Level(UpgradeKind::Offline)}; });
    RunCounters::Add("meteors_destroyed", [] { return int64_t{MeteorController::destroyedCount()}; });

    // Earnings by source (MoneySource, in its order): the balance report stacks them.
    static constexpr const char* kSources[kMoneySourceCount] = {
        "earned_mining_main_gun", "earned_mining_side_guns", "earned_level_up_clear", "earned_fire_bonus",
        "earned_crystal", "earned_offline", "earned_level_reward", "earned_chest", "earned_other"};
    for (std::size_t i = 0; i < kMoneySourceCount; ++i) {
        const auto source = static_cast<MoneySource>(i);
        RunCounters::Add(kSources[i], [money, source] { return money ? money->earnedFrom(source) : int64_t{0}; });
    }
    // The same earnings in the summary, one key per source without the "earned_" prefix: a run
    // can tell the main gun's mining from the side guns'.
    RunSummary::Add("earned", [money] {
        constexpr std::size_t kPrefix = sizeof("earned_") - 1;
        nlohmann::json out = nlohmann::json::object();
        for (std::size_t i = 0; i < kMoneySourceCount; ++i)
            out[kSources[i] + kPrefix] = money ? money->earnedFrom(static_cast<MoneySource>(i)) : int64_t{0};
        return out;
    });
}

}  // namespace rb::game
