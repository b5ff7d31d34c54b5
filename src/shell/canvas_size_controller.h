#pragma once
// CanvasSizeController: when first activated, makes its own interface rectangle as wide as the
// main camera's view (2 x orthographic size x aspect, world units), keeping its height. For a
// world-space canvas that must span the screen whatever the phone's shape.
#include "platform/core/component.h"

namespace rb::game {

class CanvasSizeController : public Component {
public:
    void Start() override;
};

}  // namespace rb::game
