#include "scene/localization_objects.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/services/run_summary.h"
#include "frame/local_text.h"

namespace rb::game {

void AddLocalizationObjects(Scene& scene) {
    scene.CreateObject(LocalText::kName)->AddComponent<LocalText>();
    // Known from now on: every text bound while the scene is built shows its key's text at once.
    LocalText::Single();
    RunSummary::Add("language", [] { return nlohmann::json(LocalText::Localization()); });
}

}  // namespace rb::game
