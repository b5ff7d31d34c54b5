#pragma once
// Shared by the meteor tests: the whole game scene on a headless engine with fake services,
// with the spawner's chains stopped and the field emptied, so each test puts exactly the meteors
// it needs where it needs them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/cross_economy_bonuses.h"
#include "frame/cross_meteors_guns.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs.h"
#include "pool/vesk_pool.h"
#include "pool/vesk_pool_game_object.h"
#include "scene/game_scene.h"

namespace rb::game::meteor_test {

using VeskPoolObject::VeskPool;
using VeskPoolObject::VeskPoolGameObject;

// World points: well inside the view, and to the right of it where the spawn points are.
inline constexpr Vec3 kOnScreen{0, 3, 0};
inline constexpr Vec3 kOffRight{8.5f, 3, 0};

inline int Index(TypeMeteorit type) { return static_cast<int>(type) - 1; }

class MeteorTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(1);  // start-up has run (and wiped the fresh store)
        spawner = SpawnMeteorPoint::Single();
        QuietField();
    }

    // No chain running, no meteor out: whatever the scene started with is parked.
    void QuietField() {
        spawner->StartSpawn(false);
        VeskPool::DespawnAll();
        StepFrames(6 * 60 + 6);  // the points it took come back from their rest
        VeskPool::DespawnAll();
        StepFrames(1);
    }

    void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }

    // A meteor of the given class out of its pool at a world point, its layers dealt as the
    // spawner deals them, before any frame has seen it.
    MeteorController* Spawn(TypeMeteorit type, Vec3 at) {
        const int i = Index(type);
        GameObject* copy = VeskPool::Spawn(spawner->Meteors[static_cast<std::size_t>(i)], spawner->ToParent.Get());
        if (!copy) return nullptr;
        copy->SetPosition(at);
        auto* meteor = copy->GetComponentInChildren<MeteorController>();
        meteor->SetLayers(i);
        return meteor;
    }

    // Spawned, then one frame for the visibility stage to see it.
    MeteorController* SpawnVisible(TypeMeteorit type, Vec3 at = kOnScreen) {
        MeteorController* m = Spawn(type, at);
        StepFrames(1);
        return m;
    }

    // Meteors stay where they are put (the speed slider at 0).
    static void SpeedOff() { cross::SpeedController::SpeedSlider.Set([] { return 0.0f; }); }

    VeskPoolGameObject* PoolOf(TypeMeteorit type) const {
        return VeskPoolGameObject::FindPoolByTemplate(spawner->Meteors[static_cast<std::size_t>(Index(type))]);
    }

    static std::vector<MeteorController*>& Current() { return MeteorController::MeteorsCurrent.Get(); }
    static std::vector<MeteorController*>& Outside() { return MeteorController::MeteorsOutside.Get(); }
    static bool Contains(const std::vector<MeteorController*>& list, const MeteorController* m) {
        for (const MeteorController* x : list)
            if (x == m) return true;
        return false;
    }

    SpawnMeteorPoint* spawner = nullptr;
};

}  // namespace rb::game::meteor_test
