#pragma once
// CameraController: sets the main camera's orthographic size (half the visible height, world
// units) from the screen's aspect when it is created, so a narrower phone sees more of the
// field above and below instead of losing its sides:
//   t = clamp01((aspect - 0.5624495) / -0.11533412);  size = 10.2 + 2.65 * t
// 9:16 and anything wider get 10.2; 0.4471 and narrower get 12.85.
#include "platform/core/component.h"

namespace rb::game {

class CameraController : public Component {
public:
    // The size the rule gives for an aspect (width / height).
    static float SizeForAspect(float aspect);

    void Awake() override;
};

}  // namespace rb::game
