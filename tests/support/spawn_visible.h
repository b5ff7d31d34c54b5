#pragma once
// A meteor of the given class out of its pool at a world point, its layers dealt as the spawner
// deals them, then one frame of 1/60 s for the visibility stage to see it. nullptr when the pool
// gives none.
#include <cstddef>

#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "meteors/type_meteorit.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "pool/vesk_pool.h"

namespace rb::test {

inline game::MeteorController* SpawnVisible(Engine& engine, game::SpawnMeteorPoint& spawner, game::TypeMeteorit type,
                                            Vec3 at) {
    const int i = static_cast<int>(type) - 1;
    GameObject* copy = VeskPoolObject::VeskPool::Spawn(spawner.Meteors[static_cast<std::size_t>(i)], spawner.ToParent.Get());
    if (!copy) return nullptr;
    copy->SetPosition(at);
    auto* meteor = copy->GetComponentInChildren<game::MeteorController>();
    meteor->SetLayers(i);
    engine.Step(1.0f / 60.0f);
    return meteor;
}

}  // namespace rb::test
