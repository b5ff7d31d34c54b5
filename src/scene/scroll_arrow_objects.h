#pragma once
// The arrows of the upgrade row: a left and a right arrow over the ends of the row's view, the
// end markers on its first and last panels, and the controller that shows them and slides the
// row (call once every panel of the row exists). Installs the controller's plugs.
#include "platform/core/scene.h"

namespace rb::game {

inline constexpr const char* kArrowLeftName = "ArrowLeft";
inline constexpr const char* kArrowRightName = "ArrowRight";

void AddScrollArrowObjects(Scene& scene);

}  // namespace rb::game
