#pragma once
// The one game scene, built in code: the single entry point that the window and the headless
// runner call after creating the Engine. Each subsystem adds its part of the scene here, in the
// order its objects must exist (the camera first: everything on screen is placed through it).
//
// Call it once per Engine, on an empty scene, after LaunchOptions::SetCurrent. Objects get
// Awake/OnEnable when the whole scene is built, so builders may wire references between them
// freely. Figures for the headless summary are registered here too (RunSummary::Add).
#include "platform/core/engine.h"
#include "platform/services/launch_options.h"

namespace rb::game {

inline constexpr const char* kMainCameraName = "Main Camera";

void BuildGameScene(Engine& engine, const LaunchOptions& options);

}  // namespace rb::game
