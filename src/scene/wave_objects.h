#pragma once
// The wave objects of the game scene: the wave controller with its wave and pause lengths, and
// the pause panel (fade group, timer icon, skip button) on its own screen canvas.
//
// Call it from BuildGameScene inside its Construction guard. Its place among the other builders
// does not matter: the signal is raised at the controller's first frame, after every object of
// the scene has woken and the spawners have subscribed.
#include "platform/core/scene.h"

namespace rb::game {

inline constexpr const char* kWaveCanvasName = "WaveCanvas";
inline constexpr const char* kWavePanelName = "WavePanel";
inline constexpr const char* kWaveSkipButtonName = "SkipButton";

void AddWaveObjects(Scene& scene);

}  // namespace rb::game
