#pragma once
// The rewarded-ad part of the game scene: the broker (on the object the advertising SDK sends
// its texts to), the no-connection window on a canvas of its own above the game's windows, and
// the two timed-boost panels (double XP, double money) at the right end of the upgrade row,
// after the auto-mining switch (call after AddAutoGunObjects), and the row's arrows. Installs the broker's plug and
// adds the headless figures "adverts" and "boosts" (and their trace columns).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

inline constexpr const char* kNoConnectionCanvasName = "NoConnectionCanvas";
inline constexpr const char* kNoConnectionWindowName = "NoConnectionWindow";
inline constexpr const char* kNoConnectionCloseName = "NoConnectionClose";
inline constexpr const char* kDoubleXPPanelName = "DoubleXPPanel";
inline constexpr const char* kDoubleMoneyPanelName = "DoubleMoneyPanel";
// Inside each boost panel: the two faces of its button, and the timer face.
inline constexpr const char* kBoostWatchName = "WatchButton";
inline constexpr const char* kBoostNoVideoName = "NoVideo";
inline constexpr const char* kBoostTimerName = "BoxTimer";
// How long a boost lasts (seconds).
inline constexpr int32_t kBoostSeconds = 300;

void AddAdsObjects(Scene& scene, Links& links);

}  // namespace rb::game
