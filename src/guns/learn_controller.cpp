/*
 * Shows or hides the tutorial hand by one saved flag: Start reads it and either switches the
 * object off or sets its local x to 0, and OffLearn writes it.
 */
#include "guns/learn_controller.h"

#include "frame/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"

namespace rb::game {

void LearnController::Start() {
    if (Prefs::GetInt(SaveKeys::PlayerLearnHand, 0) == 1) {
        gameObject().SetActive(false);
        return;
    }
    const Vec3 world = gameObject().position();
    gameObject().SetLocalPosition({0, world.y, world.z});
}

void LearnController::OffLearn() {
    Prefs::SetInt(SaveKeys::PlayerLearnHand, 1);
    gameObject().SetActive(false);
}

}  // namespace rb::game
