#pragma once
// The progression objects of the game scene: the upgrade panel (four panels in a horizontal
// scroll view along the bottom of the portrait screen), the level bar under the balance, the
// flying XP icon template with its pool, the three level-up fireworks, and the two managers
// wired to them. Installs the managers' shared-member plugs and registers the headless summary's
// "level", "xp", "upgrades" and "money_spent".
//
// Call it from BuildGameScene inside its Construction guard, after the money objects (the
// panel's affordability look reads the balance).
#include <cstdint>

#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

class UpgradeManager;

// Names of the scene objects other builders and tests look up.
inline constexpr const char* kProgressCanvasName = "ProgressCanvas";
inline constexpr const char* kUpgradeScrollName = "UpgradeScroll";
inline constexpr const char* kUpgradeContentName = "UpgradeContent";  // the scroll view's row
inline constexpr const char* kLevelBarName = "LevelSlider";
inline constexpr const char* kLevelTextName = "TextLevel";
inline constexpr const char* kXPIconTemplateName = "XPIcon";
inline constexpr const char* kFireWorkNames[3] = {"FireWork0", "FireWork1", "FireWork2"};

// The scene's upgrade values over the field initialisers: only the speed differs, so that
// GetSpeed() is 100 + 2 per level (the mining tick takes a logarithm to that base).
inline constexpr int32_t kSceneSpeedParamDefault = 1000;
inline constexpr int32_t kSceneSpeedParamCount = 20;
void ApplyUpgradeSceneValues(UpgradeManager& manager);

void AddProgressObjects(Scene& scene, const Links& links);

}  // namespace rb::game
