// The parallax: layers follow the camera by their ratios, nothing moves while the camera stands
// still or the controller is off, a layer first seen at the origin is re-recorded every frame,
// and layers made after the controller woke are left alone.
#include <gtest/gtest.h>

#include "shell/parallax_controller.h"
#include "shell/parallax_layer.h"
#include "shell_fixture.h"

namespace rb::game::shell_test {
namespace {

class ParallaxTest : public ShellTest {
protected:
    ParallaxLayer* MakeLayer(Vec3 at, float ratio) {
        GameObject* go = scene().CreateObject("Layer");
        go->SetLocalPosition(at);
        auto* layer = go->AddComponent<ParallaxLayer>();
        layer->xRatio = layer->yRatio = ratio;
        return layer;
    }
    void MoveCamera(Vec3 by) {
        GameObject& g = Camera::main()->gameObject();
        g.SetPosition(g.position() + by);
    }
};

TEST_F(ParallaxTest, LayersFollowTheCameraByTheirRatiosAndKeepTheirDepth) {
    MakeCamera();
    ParallaxLayer* screenFixed = MakeLayer({0, 5, 3}, 1.0f);
    ParallaxLayer* half = MakeLayer({-2, 1, 4}, 0.5f);
    ParallaxLayer* worldFixed = MakeLayer({3, -1, 5}, 0.0f);
    scene().CreateObject("Parallax")->AddComponent<ParallaxController>();
    StepFrames(1);
    MoveCamera({4, 2, 0});
    StepFrames(1);
    EXPECT_EQ(screenFixed->gameObject().position(), (Vec3{4, 7, 3}));
    EXPECT_EQ(half->gameObject().position(), (Vec3{0, 2, 4}));
    EXPECT_EQ(worldFixed->gameObject().position(), (Vec3{3, -1, 5}));
    // Measured from where the camera started, not from the last frame.
    MoveCamera({-4, -2, 0});
    StepFrames(1);
    EXPECT_EQ(half->gameObject().position(), (Vec3{-2, 1, 4}));
}

TEST_F(ParallaxTest, NothingIsTouchedWhileTheCameraStandsStillOrTheControllerIsOff) {
    MakeCamera();
    ParallaxLayer* layer = MakeLayer({1, 1, 0}, 0.5f);
    auto* parallax = scene().CreateObject("Parallax")->AddComponent<ParallaxController>();
    StepFrames(2);
    // Someone else moves the layer: a still camera leaves it there.
    layer->gameObject().SetPosition({9, 9, 0});
    StepFrames(3);
    EXPECT_EQ(layer->gameObject().position(), (Vec3{9, 9, 0}));

    parallax->Enable = false;
    MoveCamera({2, 0, 0});
    StepFrames(2);
    EXPECT_EQ(layer->gameObject().position(), (Vec3{9, 9, 0}));
}

TEST_F(ParallaxTest, ALayerFirstSeenAtTheOriginIsRecordedAgainAtEveryUpdate) {
    MakeCamera();
    ParallaxLayer* atOrigin = MakeLayer({0, 0, 0}, 0.5f);
    ParallaxLayer* elsewhere = MakeLayer({10, 0, 0}, 0.5f);
    scene().CreateObject("Parallax")->AddComponent<ParallaxController>();
    StepFrames(1);
    MoveCamera({2, 0, 0});
    StepFrames(1);
    EXPECT_EQ(atOrigin->gameObject().position(), (Vec3{1, 0, 0}));
    EXPECT_EQ(elsewhere->gameObject().position(), (Vec3{11, 0, 0}));
    MoveCamera({2, 0, 0});
    StepFrames(1);
    // The normal layer is 4 x 0.5 from its start; the origin layer took (1, 0, 0) as its start.
    EXPECT_EQ(elsewhere->gameObject().position(), (Vec3{12, 0, 0}));
    EXPECT_EQ(atOrigin->gameObject().position(), (Vec3{3, 0, 0}));
}

TEST_F(ParallaxTest, OnlyLayersActiveWhenTheControllerWokeAreMoved) {
    MakeCamera();
    ParallaxLayer* early = MakeLayer({1, 0, 0}, 1.0f);
    ParallaxLayer* inactive = MakeLayer({2, 0, 0}, 1.0f);
    inactive->gameObject().SetActive(false);
    auto* parallax = scene().CreateObject("Parallax")->AddComponent<ParallaxController>();
    StepFrames(1);
    ParallaxLayer* late = MakeLayer({3, 0, 0}, 1.0f);
    inactive->gameObject().SetActive(true);
    MoveCamera({1, 0, 0});
    StepFrames(1);
    EXPECT_EQ(parallax->layerCount(), 1u);
    EXPECT_EQ(early->gameObject().position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(inactive->gameObject().position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(late->gameObject().position(), (Vec3{3, 0, 0}));
}

TEST_F(ParallaxTest, ADestroyedLayerIsSkipped) {
    MakeCamera();
    ParallaxLayer* gone = MakeLayer({1, 0, 0}, 1.0f);
    ParallaxLayer* kept = MakeLayer({2, 0, 0}, 1.0f);
    scene().CreateObject("Parallax")->AddComponent<ParallaxController>();
    StepFrames(1);
    scene().Destroy(&gone->gameObject());
    StepFrames(1);
    MoveCamera({1, 0, 0});
    StepFrames(1);
    EXPECT_EQ(kept->gameObject().position(), (Vec3{3, 0, 0}));
}

}  // namespace
}  // namespace rb::game::shell_test
