/*
 * Registers the run's economy numbers under fixed names for the summary and the trace: money,
 * level, experience, upgrade levels, destroyed meteors and earnings by source. What is registered
 * are getters, so the values are read when a report asks for them and not when this runs. Two
 * scene objects are looked up at the call, so they must exist by then; one created later would
 * leave its entries at 0. The other numbers come from saved values and static functions.
 */
#include "scene/trace_columns.h"

#include <cstdint>

#include "economy/mining_controller.h"
#include "economy/upgrade_manager.h"
#include "frame/save_keys.h"
#include "meteors/meteor_controller.h"
#include "platform/core/object.h"
#include "platform/services/run_counters.h"
#include "platform/services/run_figures.h"
#include "platform/services/run_summary.h"
#include "platform/store/prefs.h"

namespace rb::game {

void AddTraceColumns(Scene& scene) {
    // Found once here: the getters hold weak references and read 0 if an object is gone.
    const Ref<MiningController> money(scene.FindObjectOfType<MiningController>(true));
    // Used for the money spent alone; the upgrade levels below come from a static function and
    // need no object.
    const Ref<UpgradeManager> upgrades(scene.FindObjectOfType<UpgradeManager>(true));

    RunFigures::Add("money", [money] { return money ? money->GetMoney(false) : int64_t{0}; });
    RunFigures::Add("money_earned", [money] { return money ? money->moneyEarned() : int64_t{0}; });
    RunFigures::Add("money_spent", [upgrades] { return upgrades ? upgrades->moneySpent() : int64_t{0}; });
    // The saved level counts from 0 and the reported one from 1: a new save without the key gives
    // 1, a saved 4 gives 5.
    RunFigures::Add("level", [] { return int64_t{Prefs::GetInt(SaveKeys::CurrentLvl, 0)} + 1; });
    RunFigures::Add("xp", [] { return int64_t{Prefs::GetInt(SaveKeys::CurrentXP, 0)}; });
    // The upgrade levels: one object in the summary, one column each in the trace.
    RunSummary::Add("upgrades", [] {
        nlohmann::json levels;
        levels["GunMain"] = UpgradeManager::Level(UpgradeKind::GunMain);
        levels["XP"] = UpgradeManager::Level(UpgradeKind::XP);
        levels["Speed"] = UpgradeManager::Level(UpgradeKind::Speed);
        levels["Offline"] = UpgradeManager::Level(UpgradeKind::Offline);
        return levels;
    });
    // These repeat the four levels of the summary object above, so a new upgrade kind needs a line
    // in both places.
    RunCounters::Add("upgrade_gun_main", [] { return int64_t{UpgradeManager::Level(UpgradeKind::GunMain)}; });
    RunCounters::Add("upgrade_xp", [] { return int64_t{UpgradeManager::Level(UpgradeKind::XP)}; });
    RunCounters::Add("upgrade_speed", [] { return int64_t{UpgradeManager::Level(UpgradeKind::Speed)}; });
    RunCounters::Add("upgrade_offline", [] { return int64_t{UpgradeManager::Level(UpgradeKind::Offline)}; });
    RunFigures::Add("meteors_destroyed", [] { return int64_t{MeteorController::destroyedCount()}; });

    // Earnings by source (MoneySource, in its order): the balance report stacks them. The
    // summary's "earned" holds the same numbers under the short names.
    struct SourceName {
        const char* column;
        const char* key;
    };
    // Indexed by the number of the MoneySource, so the rows must stay in the enum's order or
    // earnings appear under the wrong name. A missing row would still compile and leave null
    // names. Being static, the table is still there when the "earned" getter reads it after this
    // function has returned.
    static constexpr SourceName kSources[kMoneySourceCount] = {
        {"earned_mining_main_gun", "main_gun"}, {"earned_mining_side_guns", "side_guns"},
        {"earned_level_up_clear", "level_up_clear"}, {"earned_fire_bonus", "fire"},
        {"earned_crystal", "crystal"}, {"earned_offline", "offline"},
        {"earned_level_reward", "level_reward"}, {"earned_chest", "chest"}, {"earned_other", "other"}};
    for (std::size_t i = 0; i < kMoneySourceCount; ++i) {
        const auto source = static_cast<MoneySource>(i);
        // The source is captured by value, because the getter runs long after the loop has ended.
        RunCounters::Add(kSources[i].column,
                         [money, source] { return money ? money->earnedFrom(source) : int64_t{0}; });
    }
    // All the keys are written even when the controller is gone, with 0 as their value, so readers
    // find the same set in every summary.
    RunSummary::Add("earned", [money] {
        nlohmann::json earned = nlohmann::json::object();
        for (std::size_t i = 0; i < kMoneySourceCount; ++i)
            earned[kSources[i].key] = money ? money->earnedFrom(static_cast<MoneySource>(i)) : int64_t{0};
        return earned;
    });
}

}  // namespace rb::game
