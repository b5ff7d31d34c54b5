#pragma once
// Shared by the meteor tests: the meteors' part of the game scene (with the camera of the game
// scene, the frame objects and the money objects it pays through) on a headless engine with fake
// services. The guns and the wave controller are left out, so nothing mines, aims at or spawns a
// meteor unless the test does; each test puts exactly the meteors it needs where it needs them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/shared_economy_bonuses.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs.h"
#include "pool/vesk_pool.h"
#include "pool/vesk_pool_game_object.h"
#include "platform/render/camera.h"
#include "scene/frame_objects.h"
#include "scene/game_scene.h"
#include "scene/meteor_objects.h"
#include "scene/money_objects.h"
#include "support/step_seconds.h"

namespace rb::game::meteor_test {

using VeskPoolObject::VeskPool;
using VeskPoolObject::VeskPoolGameObject;

// World points: well inside the view, and to the right of it where the spawn points are.
inline constexpr Vec3 kOnScreen{0, 3, 0};
inline constexpr Vec3 kOffRight{8.5f, 3, 0};

inline int Index(TypeMeteorit type) { return static_cast<int>(type) - 1; }

// MeteorTest: the whole game scene, with the spawner's chains stopped and the field emptied.
// MeteorPartTest: only the meteors' part (see the top); what the meteor tests themselves use.
class MeteorTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        if (wholeScene_) {
            BuildGameScene(*engine, LaunchOptions{});
        } else {
            Scene::Construction building(scene());
            GameObject* eye = scene().CreateObject(kMainCameraName);
            eye->SetTag("MainCamera");
            eye->SetLocalPosition({0, 0, -10});
            eye->AddComponent<Camera>()->SetOrthographicSize(9.6f);  // as the game scene's
            AddFrameObjects(scene());
            Links links;
            AddMeteorObjects(scene(), links);
            AddMoneyObjects(scene(), links);
        }
        StepFrames(1);  // start-up has run (and wiped the fresh store)
        spawner = SpawnMeteorPoint::Single();
        if (wholeScene_) {
            // The wave controller started the chains; the points they took come back from their
            // rest before the field is emptied for good.
            QuietField();
            StepFrames(6 * 60 + 6);
        }
        QuietField();
    }

    // No chain running, no meteor out.
    void QuietField() {
        spawner->StartSpawn(false);
        VeskPool::DespawnAll();
        StepFrames(1);
    }

    void StepSeconds(float seconds) { StepFrames(test::FramesIn(seconds, kDt)); }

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
    static void SpeedOff() { shared::SpeedController::SpeedSlider.Set([] { return 0.0f; }); }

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
    bool wholeScene_ = true;
};

class MeteorPartTest : public MeteorTest {
protected:
    MeteorPartTest() { wholeScene_ = false; }
};

}  // namespace rb::game::meteor_test
