#pragma once
// The localization manager of the scene, made before any text binder so that the binders find
// the table of the current language when they first wake. Registers the "language" figure of the
// headless summary (the language whose table is current).
#include "platform/core/scene.h"

namespace rb::game {

void AddLocalizationObjects(Scene& scene);

}  // namespace rb::game
