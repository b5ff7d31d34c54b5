#pragma once
// Shared by the bonus tests: the whole game scene on a headless engine with fake services, the
// meteor and bonus spawners stopped and the field emptied, so each test puts exactly the bonuses
// and meteors it needs where it needs them. The side guns are kept at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bonuses/bonus_class.h"
#include "bonuses/bonus_crystal.h"
#include "bonuses/bonus_crystal_controller.h"
#include "bonuses/bonus_level_up_controller.h"
#include "bonuses/bonus_stats.h"
#include "bonuses/bonus_super_laser.h"
#include "bonuses/chest_bonus.h"
#include "bonuses/fire_bonus.h"
#include "bonuses/ice_bonus.h"
#include "bonuses/meteor_bonus_spawn_controller.h"
#include "bonuses/speed_controller.h"
#include "economy/mining_controller.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/frame_fixture.h"
#include "guns/luch_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/main_laser.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/launch_options.h"
#include "pool/vesk_pool.h"
#include "pool/vesk_pool_game_object.h"
#include "scene/game_scene.h"
#include "support/remove_side_guns.h"
#include "support/step_seconds.h"

namespace rb::game::bonus_test {

using VeskPoolObject::VeskPool;
using VeskPoolObject::VeskPoolGameObject;

// World points: well inside the view (above the guns, within the main gun's reach).
inline constexpr Vec3 kOnScreen{0, 4, 0};

class BonusTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        BuildGameScene(*engine, LaunchOptions{});
        test::RemoveSideGuns(scene());
        StepFrames(1);
        meteors = SpawnMeteorPoint::Single();
        spawner = scene().FindObjectOfType<MeteorBonusSpawnController>();
        Quiet();
        StepFrames(6 * 60 + 6);  // the meteor spawn points come back from their rest
        Quiet();
        services.analytics.events.clear();
    }

    void Quiet() {
        meteors->StartSpawn(false);
        spawner->StartSpawn(false);
        VeskPool::DespawnAll();
        StepFrames(1);
    }

    void StepSeconds(float seconds) { StepFrames(test::FramesIn(seconds, kDt)); }

    // Templates of the scene.
    const Template* Fire() const { return spawner->MeteorBonus[0]; }
    const Template* Freeze() const { return spawner->MeteorBonus[1]; }
    const Template* Chest() const { return spawner->ChestBonus; }
    const Template* Crystal() const { return BonusCrystalController::Single()->BonusPrefab; }

    // A bonus out of its pool at a world point; with `seen`, one frame for the camera to see it.
    template <class Kind = BonusClass>
    Kind* SpawnBonus(const Template* tmpl, Vec3 at = kOnScreen, bool seen = true) {
        GameObject* copy = VeskPool::Spawn(tmpl, spawner->ToParent.Get());
        if (!copy) return nullptr;
        copy->SetPosition(at);
        if (seen) StepFrames(1);
        return copy->GetComponentInChildren<Kind>();
    }

    // A meteor of the given class at a world point, its layers dealt, seen by the camera. The
    // meteors hold still (speed factor 0) unless a test lets them fly.
    MeteorController* SpawnMeteor(TypeMeteorit type, Vec3 at) {
        const int i = static_cast<int>(type) - 1;
        GameObject* copy = VeskPool::Spawn(meteors->Meteors[static_cast<std::size_t>(i)], meteors->ToParent.Get());
        if (!copy) return nullptr;
        copy->SetPosition(at);
        auto* meteor = copy->GetComponentInChildren<MeteorController>();
        meteor->SetLayers(i);
        StepFrames(1);
        return meteor;
    }
    static void HoldMeteors() { shared::SpeedController::SpeedSlider.Set([] { return 0.0f; }); }

    // The colliders of the main beam's end cap and of a side beam's (tagged "MainLaser" and
    // "AutoLaser"): a bonus hears a contact with these.
    Collider2D& MainBeam() { return *MainLaser::Single()->Luch->Collider.Get(); }
    Collider2D& SideBeam() {
        for (LuchController* beam : scene().FindObjectsOfTypeAll<LuchController>())
            if (!beam->isMainLaser) return *beam->Collider.Get();
        return MainBeam();
    }

    // The player's finger: down on the field, dragged sideways past the threshold (that starts
    // aiming), then kept on the bonus for `frames` frames or until it is collected.
    static Vec2 Screen(Vec3 world) {
        const Vec3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void AimAt(BonusClass* bonus, int frames) {
        const Vec2 start = Screen({-1.5f, 0, 0});
        Input::FeedPointerDown(kFinger, start);
        StepFrames(1);
        Input::FeedPointerMove(kFinger, start + Vec2{60, 0});
        StepFrames(1);
        FollowWithFinger(bonus, frames);
    }
    void FollowWithFinger(BonusClass* bonus, int frames) {
        for (int i = 0; i < frames && !bonus->collected(); ++i) {
            finger_ = Screen(bonus->gameObject().position());
            Input::FeedPointerMove(kFinger, finger_);
            StepFrames(1);
        }
    }
    void Lift() {
        Input::FeedPointerUp(kFinger, finger_);
        StepFrames(1);
    }
    static constexpr int64_t kFinger = 5;
    Vec2 finger_{};

    int64_t Balance() { return MiningController::Single()->GetMoney(false); }
    static int32_t Out(const Template* tmpl) {
        VeskPoolGameObject* pool = VeskPoolGameObject::FindPoolByTemplate(tmpl);
        return pool ? pool->Spawned() : -1;
    }

    // Analytics events of one category, as (name, parameter).
    std::vector<std::pair<std::string, std::string>> Events(const char* title) const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : services.analytics.events)
            if (e.title == title)
                for (const auto& p : e.params) out.push_back(p);
        return out;
    }
    std::vector<std::pair<std::string, std::string>> LevelBonusEvents() const { return Events("3. Level Bonus"); }

    SpawnMeteorPoint* meteors = nullptr;
    MeteorBonusSpawnController* spawner = nullptr;
};

}  // namespace rb::game::bonus_test
