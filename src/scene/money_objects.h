#pragma once
// The money objects of the game scene: the balance label at the top of the portrait screen,
// the "+$" money label template with its pool and the two world-space layers the labels pop up
// in, and the money manager wired to them. Registers the headless summary's "money".
//
// Call it from BuildGameScene inside its Construction guard, after the frame objects (the
// first-run wipe must come before the balance is read).
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

// Names of the scene objects other builders and tests look up.
inline constexpr const char* kMoneyCanvasName = "MoneyCanvas";
inline constexpr const char* kBalanceLabelName = "TextCount";
inline constexpr const char* kScoreParentName = "ParentScore";
inline constexpr const char* kScoreParentBackName = "ParentScoreBack";
inline constexpr const char* kScoreLabelTemplateName = "ScoreLabel";

void AddMoneyObjects(Scene& scene, Links& links);

}  // namespace rb::game
