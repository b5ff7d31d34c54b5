/*
 * Records the layer's start lazily, so ask before anything moves the layer.
 */
#include "shell/parallax_layer.h"

#include "platform/core/game_object.h"

namespace rb::game {

Vec3 ParallaxLayer::InitialPosition() {
    if (_initialPosition == Vec3{}) _initialPosition = gameObject().position();
    return _initialPosition;
}

}  // namespace rb::game
