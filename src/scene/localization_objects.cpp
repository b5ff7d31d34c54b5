/*
 * Creates the object that carries LocalText and registers a callback that looks up the language
 * when called, not at build time.
 */
#include "scene/localization_objects.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/services/run_summary.h"
#include "shell/local_text.h"

namespace rb::game {

void AddLocalizationObjects(Scene& scene) {
    scene.CreateObject(LocalText::kName)->AddComponent<LocalText>();
    RunSummary::Add("language", [] { return nlohmann::json(LocalText::Localization()); });
}

}  // namespace rb::game
