#pragma once
// SetCameraToCanvas: when first activated, gives its own canvas the main camera as its rendering
// camera, so a world-space canvas is drawn (and hit by the finger) where the camera shows it.
// The canvas keeps a weak reference: if that camera goes, world units fall back to pixels.
#include "platform/core/component.h"

namespace rb::game {

class SetCameraToCanvas : public Component {
public:
    void Start() override;
};

}  // namespace rb::game
