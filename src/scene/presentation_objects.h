#pragma once
// What a new player needs to see, and the effects that make the field look alive, put on the
// objects the other builders made:
//   - the tutorial hand is a hand, with a short localized hint under it ("Drag to aim");
//   - the whole upgrade row catches touches ("NoControll"), gaps and margins included, so a
//     press between two panels scrolls the row instead of aiming;
//   - light press feedback (ButtonHaptick) on every button and switch of the game;
//   - sparks drawn from the main beam's hit to the balance while it mines (ParticleToTarget);
//   - the beam ends' pulsing glows stop animating while out of view (AnimatorVisibleOff).
// Call it last among the builders of those objects.
#include "platform/core/scene.h"

namespace rb::game {

inline constexpr const char* kLearnHintName = "LearnHint";
inline constexpr const char* kBalanceSparksName = "SparksToBalance";
inline constexpr const char* kUpgradeRowMarginName = "UpgradeRowMargin";

void AddPresentationObjects(Scene& scene);

}  // namespace rb::game
