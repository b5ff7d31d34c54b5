#pragma once
// The trace's core columns (RunCounters): the economy and progress a balance report plots.
// money, money_earned, money_spent, level, xp, upgrade_gun_main, upgrade_xp, upgrade_speed,
// upgrade_offline and meteors_destroyed, named and valued as the summary's figures of the same
// names (the upgrades are the summary's "upgrades" object, one column each); then the earnings
// by source, earned_<source> (MoneySource), which add up to money_earned. Also the summary's
// "earned": the same numbers by short name (main_gun, side_guns, ..., other).
//
// Call it in BuildGameScene once the money and upgrade objects exist.
#include "platform/core/scene.h"

namespace rb::game {

void AddTraceColumns(Scene& scene);

}  // namespace rb::game
