#pragma once
// The shell's part of the scene: the screen fitting of the main camera, the camera's shake, the
// starfield background in parallax, and the shell's port (ShellController, links.shell), which
// it hands to the start-up object built before it. (The interface's "EventSystem" object comes with the input
// objects, gun_objects.cpp.)
//
//   main camera      deep-space background colour; CameraController fits its size to the screen
//                    (applied at once too, so builders that run later read the fitted view);
//                    CameraShake shakes it.
//   starfield        three layers of stars (far, middle, near), each a ParallaxLayer that
//                    follows the camera by less the nearer it is, so a shake shows depth. Stars
//                    drift slowly leftwards, the way the meteors fly, and twinkle, while a window
//                    draws them. Drawn below everything (sorting layer kBackgroundSortingLayer).
//                    The deep-space gradient and nebulae behind them are the drawing backend's,
//                    made once into one picture from the camera's background colour.
// The fly-in (CameraManager) is not part of this scene: its size rule shows a view about four
// times the field the guns and the 17-unit beam are made for, so the scene keeps the size rule of
// CameraController and a still camera; see README.md.
//
// Call it in BuildGameScene right after the camera and the frame objects, inside the
// Construction guard. Star placement uses its own fixed generator, never the engine's, so adding
// the background does not change the game's random sequence.
#include "platform/core/scene.h"
#include "scene/links.h"

namespace rb::game {

inline constexpr int kBackgroundSortingLayer = -100;
inline constexpr const char* kStarfieldName = "Starfield";

void AddShellObjects(Scene& scene, Links& links);

}  // namespace rb::game
