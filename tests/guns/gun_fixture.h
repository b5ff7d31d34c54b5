#pragma once
// Shared by the gun tests: the whole game scene on a headless engine with fake services, the
// spawner stopped and the field emptied, meteors held still where a test puts them, and a finger
// that goes through rb::Input exactly as the window backend's mouse does.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/shared_economy_bonuses.h"
#include "frame/frame_fixture.h"
#include "guns/luch_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "guns/touch_controller.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/launch_options.h"
#include "pool/vesk_pool.h"
#include "scene/game_scene.h"
#include "scene/gun_objects.h"
#include "support/remove_side_guns.h"
#include "support/step_seconds.h"
#include "support/spawn_visible.h"

namespace rb::game::gun_test {

using VeskPoolObject::VeskPool;

class GunTest : public frame_test::FrameTest {
protected:
    static constexpr int64_t kFinger = 7;

    void SetUp() override { Build(); }

    void Build() {
        BuildGameScene(*engine, LaunchOptions{});
        QuietSideGuns();
        StepFrames(1);  // start-up and every first activation have run
        spawner = SpawnMeteorPoint::Single();
        spawner->StartSpawn(false);
        VeskPool::DespawnAll();
        StepFrames(6 * 60 + 6);  // the spawn points come back from their rest
        VeskPool::DespawnAll();
        StepFrames(1);
        // Meteors stay where they are put.
        shared::SpeedController::SpeedSlider.Set([] { return 0.0f; });
    }

    // A scene without the side guns' aiming: their beams stay off and leave the test's meteors to
    // the main gun.
    void QuietSideGuns() { test::RemoveSideGuns(scene()); }

    void StepSeconds(float seconds) { StepFrames(test::FramesIn(seconds, kDt)); }

    // A meteor of the given size at a world point, its layers dealt, seen by the camera.
    MeteorController* SpawnVisible(TypeMeteorit type, Vec3 at) { return test::SpawnVisible(*engine, *spawner, type, at); }

    static Vec2 ScreenOf(Vec3 world) {
        const Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // --- the finger, one frame per call ---
    void Press(Vec2 screen) { Input::FeedPointerDown(kFinger, screen); StepFrames(1); finger = screen; }
    void MoveTo(Vec2 screen) { Input::FeedPointerMove(kFinger, screen); StepFrames(1); finger = screen; }
    void Release() { Input::FeedPointerUp(kFinger, finger); StepFrames(1); }
    // Press on the field, drag sideways past the threshold, then onto the target: aiming at it.
    void AimAt(Vec3 world) {
        const Vec2 start = ScreenOf({0, -1, 0});
        Press(start);
        MoveTo(start + Vec2{60, 0});
        MoveTo(ScreenOf(world));
    }

    MainLaser* gun() { return MainLaser::Single(); }
    MiningData* mainLink() { return gun()->MiningGetData.Get(); }
    GameObject* gunObject(const char* name) { return scene().FindIncludingInactive(name); }
    LuchController* beamOf(const char* name) { return gunObject(name)->GetComponentInChildren<LuchController>(true); }
    MiningData* linkOf(const char* name) { return gunObject(name)->GetComponentInChildren<MiningData>(true); }

    SpawnMeteorPoint* spawner = nullptr;
    Vec2 finger{};
};

}  // namespace rb::game::gun_test
