#pragma once
// Takes the side guns' aiming out of a built game scene before its first frame: with no gun to
// tell that meteors came or went, or that the main gun fires, their beams stay off and leave a
// test's meteors to the main gun.
#include "guns/auto_laser_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "scene/gun_objects.h"

namespace rb::test {

inline void RemoveSideGuns(Scene& scene) {
    for (const char* name : {game::kLeftGunName, game::kRightGunName})
        if (GameObject* gun = scene.FindIncludingInactive(name))
            if (auto* aim = gun->GetComponent<game::AutoLaserController>()) scene.Destroy(aim);
    scene.FlushDestroyed();
}

}  // namespace rb::test
