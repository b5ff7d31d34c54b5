#pragma once
// The reward windows of the game scene: the offline earnings window, the level-up reward window
// and the chest prize window, on one screen canvas over the play field and the panels. They
// look like the upgrade panels: a rounded, coloured panel with a bold title and the amount in
// the game's number format, dark and green buttons. Installs the windows' shared-member plugs and
// registers the headless summary's "offline", "level_rewards" and "chest_prizes" (money offered
// and paid during the run).
//
// Call it from BuildGameScene after the progress objects (the windows are drawn over them).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

inline constexpr const char* kRewardCanvasName = "RewardCanvas";
inline constexpr const char* kOfflineWindowName = "OfflineWindow";
inline constexpr const char* kLevelRewardWindowName = "LevelRewardWindow";
inline constexpr const char* kPrizeWindowName = "PrizeWindow";

void AddRewardObjects(Scene& scene, const Links& links);

}  // namespace rb::game
