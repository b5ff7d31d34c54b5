#pragma once
// A headless engine with a portrait main camera, shared by the render tests.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/render.h"

namespace rb::test {

constexpr float kDt = 1.0f / 60.0f;

// Counts the visibility notifications its object receives.
class VisibilityProbe : public Component {
public:
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
    int shown = 0, hidden = 0;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        cameraObject = scene.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);  // 1080 x 1920 at 100 pixels per unit
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // An object with a 1 x 1 sprite and a probe.
    GameObject* MakeSprite(Vec3 position, Vec2 size = {1, 1}) {
        GameObject* g = scene.CreateObject("sprite");
        g->SetPosition(position);
        g->AddComponent<SpriteRenderer>(Sprites::Id("square"), size);
        g->AddComponent<VisibilityProbe>();
        return g;
    }

    Engine engine;
    Scene& scene = engine.scene();
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

}  // namespace rb::test
