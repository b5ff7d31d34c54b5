// The shell's part of the game scene: the camera fitted and shaking through the shell's port,
// the starfield's three parallax layers, stars that drift only while something draws them, and
// a background that leaves the game's random sequence alone.
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_system.h"
#include "scene/game_scene.h"
#include "scene/shell_objects.h"
#include "shell/parallax_controller.h"
#include "shell/shell_port.h"
#include "shell_fixture.h"

namespace rb::game::shell_test {
namespace {

class ShellObjectsTest : public ShellTest {
protected:
    void Build() {
        Scene::Construction building(scene());
        GameObject* go = scene().CreateObject(kMainCameraName);
        go->SetTag("MainCamera");
        go->SetLocalPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);
        AddShellObjects(scene(), links);
    }
    Camera* camera = nullptr;
    Links links;
};

TEST_F(ShellObjectsTest, CameraIsFittedColouredAndShakesThroughThePort) {
    Build();
    StepFrames(1);
    EXPECT_NEAR(camera->orthographicSize(), 10.2f, 1e-4f);
    const Color bg = camera->backgroundColor();
    EXPECT_GT(bg.b, bg.r);  // deep blue space, not the default black
    EXPECT_GT(bg.b, 0.0f);
    const Vec3 home = camera->gameObject().position();
    ASSERT_NE(links.shell, nullptr);
    links.shell->ShakeOn();
    StepFrames(5);
    EXPECT_NE(camera->gameObject().position(), home);
    StepFrames(30);
    EXPECT_EQ(camera->gameObject().position(), home);
}

TEST_F(ShellObjectsTest, StarfieldLayersFollowTheCameraAndStarsDriftOnlyWhileDrawn) {
    Build();
    StepFrames(1);
    EXPECT_EQ(ParallaxController::Single()->layerCount(), 3u);
    GameObject* field = scene().Find(kStarfieldName);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->childCount(), 3u);
    GameObject* star = field->GetChild(2)->GetChild(0);  // a near star
    ASSERT_NE(star->GetComponent<SpriteRenderer>(), nullptr);
    const float x0 = star->localPosition().x;
    StepFrames(30);
    EXPECT_EQ(star->localPosition().x, x0);  // nobody draws: the stars stay put
    VisibilitySystem::Get().DrawList();      // a backend starts drawing
    StepFrames(30);
    EXPECT_LT(star->localPosition().x, x0);
}

TEST_F(ShellObjectsTest, BackgroundDrawsNothingFromTheEnginesRandomNumbers) {
    const float fresh = Rand::Value();
    Relaunch();
    UpdateManager::Single();
    Build();
    StepFrames(2);
    EXPECT_EQ(Rand::Value(), fresh);
}

}  // namespace
}  // namespace rb::game::shell_test
