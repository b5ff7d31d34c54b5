#pragma once
// ParallaxLayer: a background layer that ParallaxController moves by a fraction of the camera's
// movement: xRatio / yRatio 1 keeps the layer in place on the screen on that axis, 0 keeps it in
// place in the world.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rb::game {

class ParallaxLayer final : public Component {
public:
    float xRatio = 0;
    float yRatio = 0;

    // The layer's world position the first time it is asked for. A recorded (0, 0, 0) counts as
    // not recorded, so a layer that starts at the origin is recorded again on every call.
    Vec3 InitialPosition();

private:
    Vec3 _initialPosition{};
};

}  // namespace rb::game
