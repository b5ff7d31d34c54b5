#pragma once
// Shared by the drawing tests: a headless engine with a main camera, an offscreen picture of the
// window's default size (540 x 960, half the reference), and pixel helpers. Every drawing test
// runs on both ways of drawing: our rasteriser, and the SDL target (the code a GPU runs) on
// SDL's software renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/sdl/offscreen.h"

namespace rb::sdl::test {

using Rgba = Offscreen::Rgba;

class DrawTest : public ::testing::TestWithParam<Offscreen::Path> {
protected:
    static constexpr int kWidth = 540, kHeight = 960;
    // The camera sees 10 units up and down, so a world unit is 48 output pixels here.
    static constexpr float kPixelsPerUnit = 48.0f;

    explicit DrawTest(int width = kWidth, int height = kHeight) : screen(width, height, GetParam()) {}

    void SetUp() override {
        ASSERT_TRUE(screen.ok()) << screen.error();
        GameObject* go = engine.scene().CreateObject("Main Camera");
        go->SetTag("MainCamera");
        go->SetLocalPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(10);
        camera->SetBackgroundColor(Color::Hex(0x000000));
    }
    // Steps one frame (visibility picks up what was added) and draws it.
    void Frame() {
        engine.Step(1.0f / 60.0f);
        screen.Draw();
    }
    // The output pixel of a world point (centre of the picture = world origin).
    Rgba At(float worldX, float worldY) const {
        const Letterbox& lb = screen.letterbox();
        const int x = static_cast<int>(lb.offsetX + lb.referenceWidth * lb.scale * 0.5f + worldX * kPixelsPerUnit);
        const int y = static_cast<int>(lb.offsetY + lb.referenceHeight * lb.scale * 0.5f - worldY * kPixelsPerUnit);
        return screen.Pixel(x, y);
    }
    static bool Reddish(Rgba p) { return p.r > 180 && p.g < 60 && p.b < 60; }
    static bool Greenish(Rgba p) { return p.g > 150 && p.r < 90 && p.b < 90; }
    static bool Bluish(Rgba p) { return p.b > 180 && p.r < 60 && p.g < 60; }
    static bool Dark(Rgba p) { return p.r < 40 && p.g < 40 && p.b < 70; }

    Engine engine;
    Offscreen screen;
    Camera* camera = nullptr;
};

inline std::string PathName(const ::testing::TestParamInfo<Offscreen::Path>& info) {
    return info.param == Offscreen::Path::Cpu ? "Cpu" : "SdlSoftware";
}
#define RB_DRAW_PATHS(Suite) \
    INSTANTIATE_TEST_SUITE_P(Paths, Suite, ::testing::Values(Offscreen::Path::Cpu, Offscreen::Path::SdlSoftware), PathName)

}  // namespace rb::sdl::test
