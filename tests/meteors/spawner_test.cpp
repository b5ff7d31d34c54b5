// The spawner: chains started and stopped by the wave signal, spawn points resting 6 s, the
// origin point that never spawns, and the meteor box on tall screens.
#include <gtest/gtest.h>

#include "frame/constant.h"
#include "frame/safety_action.h"
#include "meteors/meteor_box_position_controller.h"
#include "meteors/meteor_fixture.h"
#include "meteors/wave_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/layout_group.h"

namespace rb::game::meteor_test {
namespace {

class SpawnerTest : public MeteorPartTest {
protected:
    int32_t Out(TypeMeteorit type) const {
        VeskPoolGameObject* pool = PoolOf(type);
        return pool ? pool->Spawned() : 0;
    }
};

TEST_F(SpawnerTest, WaveSignalStartsMinisAndMidleAtOnceAndTheBigOneAfterOneAndAHalfSeconds) {
    const int64_t spawned = SpawnMeteorPoint::spawnedCount();
    SafetyAction::SafeInvoke(WaveController::WaveStatus, true);
    EXPECT_EQ(SpawnMeteorPoint::spawnedCount(), spawned + 2);
    EXPECT_EQ(Out(TypeMeteorit::minis), 1);
    EXPECT_EQ(Out(TypeMeteorit::midle), 1);
    // Each came out at a spawn point to the right of the view, with its layers dealt.
    ASSERT_EQ(Outside().size(), 2u);
    for (MeteorController* m : Outside()) {
        EXPECT_GE(m->root()->position().x, 9.0f);
        EXPECT_GT(m->DefaultMoney, 0);
    }
    StepSeconds(1.45f);
    EXPECT_EQ(Out(TypeMeteorit::big), 0);
    StepSeconds(0.1f);
    EXPECT_EQ(Out(TypeMeteorit::big), 1);
}

TEST_F(SpawnerTest, ChainsStopOnFalseWhileRestingPointsStillComeBack) {
    SafetyAction::SafeInvoke(WaveController::WaveStatus, true);
    StepSeconds(3.0f);
    SafetyAction::SafeInvoke(WaveController::WaveStatus, false);
    EXPECT_FALSE(spawner->IsInvoking());
    const int64_t spawned = SpawnMeteorPoint::spawnedCount();
    EXPECT_LT(spawner->freeMini().size(), 3u);
    StepSeconds(6.1f);
    EXPECT_EQ(SpawnMeteorPoint::spawnedCount(), spawned);
    EXPECT_EQ(spawner->freeMini().size(), 3u);
    EXPECT_EQ(spawner->freeSmall().size(), 2u);
    EXPECT_EQ(spawner->freeBig().size(), 1u);
}

TEST_F(SpawnerTest, APointRestsSixSecondsInItsOwnListOnly) {
    spawner->SpawnMinis();
    spawner->SpawnMinis();
    spawner->SpawnMinis();
    EXPECT_TRUE(spawner->freeMini().empty());
    EXPECT_EQ(spawner->freeSmall().size(), 2u);  // point 2 rests in the minis list only
    const int64_t spawned = SpawnMeteorPoint::spawnedCount();
    spawner->SpawnMinis();  // nothing free: nothing spawned, tried again later
    EXPECT_EQ(SpawnMeteorPoint::spawnedCount(), spawned);
    EXPECT_TRUE(spawner->IsInvoking(&SpawnMeteorPoint::SpawnMinis));
    spawner->StartSpawn(false);

    StepSeconds(5.9f);
    EXPECT_TRUE(spawner->freeMini().empty());
    StepSeconds(0.2f);
    EXPECT_EQ(spawner->freeMini().size(), 3u);
}

TEST_F(SpawnerTest, ChainsRetryUntilAPointIsFreeAgain) {
    spawner->SpawnMinis();
    spawner->SpawnMinis();
    spawner->SpawnMinis();
    spawner->StartSpawn(false);
    const int64_t spawned = SpawnMeteorPoint::spawnedCount();
    spawner->SpawnMinis();  // keeps retrying every 1.1875 to 1.6875 s
    StepSeconds(5.9f);
    EXPECT_EQ(SpawnMeteorPoint::spawnedCount(), spawned);
    StepSeconds(1.8f);  // the first retry after the points came back spawns
    EXPECT_EQ(SpawnMeteorPoint::spawnedCount(), spawned + 1);
}

TEST_F(SpawnerTest, APointAtTheOriginNeverSpawns) {
    spawner->SpawnBase[4]->SetPosition({0, 0, 0});
    spawner->SpawnBig();
    spawner->StartSpawn(false);
    EXPECT_EQ(Out(TypeMeteorit::big), 0);
}

TEST_F(SpawnerTest, FiguresCountSpawnsPoolCopiesAndThePeak) {
    const int32_t copies = spawner->PoolCopies();
    // The most each chain can have out at once, a freeze's hold-up and the explosion of one shot
    // just before it would have left included.
    EXPECT_EQ(copies, 7 + 5 + 2);
    SafetyAction::SafeInvoke(WaveController::WaveStatus, true);
    StepSeconds(60.0f);
    EXPECT_GT(SpawnMeteorPoint::spawnedCount(), 20);
    EXPECT_GE(SpawnMeteorPoint::peakOut(), spawner->MeteorsOut());
    EXPECT_LE(SpawnMeteorPoint::peakOut(), copies);
    EXPECT_GT(SpawnMeteorPoint::peakOut(), 3);
    EXPECT_EQ(spawner->PoolCopies(), copies);  // nothing grew
}

TEST(MeteorBoxTest, StretchTable) {
    EXPECT_NEAR(MeteorBoxPositionController::Stretch(0.5f), 0.6233f, 1e-3f);
    EXPECT_FLOAT_EQ(MeteorBoxPositionController::Stretch(0.75f), 0.0f);
    EXPECT_FLOAT_EQ(MeteorBoxPositionController::Stretch(0.5631561f), 0.0f);
    EXPECT_FLOAT_EQ(MeteorBoxPositionController::Stretch(0.4f), 1.0f);
}

class MeteorBoxSceneTest : public MeteorPartTest {};

TEST_F(MeteorBoxSceneTest, TallScreenLiftsTheBoxAndSpreadsItsRows) {
    Camera* camera = Constant::GetMainCamera();
    ASSERT_NE(camera, nullptr);
    for (float aspect : {0.5f, 0.75f}) {
        camera->SetAspect(aspect);
        GameObject* box = nullptr;
        VerticalLayoutGroup* layout = nullptr;
        {
            Scene::Construction building(scene());  // fields set before it wakes
            box = scene().CreateObject("MeteorBox");
            box->SetLocalPosition({0, 10, 0});
            layout = box->AddComponent<VerticalLayoutGroup>();
            layout->SetEnabled(false);
            box->AddComponent<MeteorBoxPositionController>()->LayoutPos = layout;
        }
        const float t = MeteorBoxPositionController::Stretch(aspect);
        StepFrames(1);
        EXPECT_NEAR(box->localPosition().y, 10 + 76 * t, 1e-3f) << aspect;
        EXPECT_NEAR(layout->spacing(), 20 * t, 1e-3f) << aspect;
        EXPECT_TRUE(layout->enabled());
    }
}

}  // namespace
}  // namespace rb::game::meteor_test
