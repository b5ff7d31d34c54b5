#pragma once
// Shared by the shell tests: the frame fixture (headless engine, fake services) plus a main
// camera and the frame dispatcher, so the shell's components see what they see in the game.
#include <gtest/gtest.h>

#include "frame/frame_fixture.h"
#include "frame/update_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"

namespace rb::game::shell_test {

class ShellTest : public frame_test::FrameTest {
protected:
    void SetUp() override { UpdateManager::Single(); }

    Camera* MakeCamera(Vec3 position = {0, 0, -10}, float size = 9.6f) {
        GameObject* go = scene().CreateObject("Main Camera");
        go->SetTag("MainCamera");
        go->SetLocalPosition(position);
        auto* camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }
    // A notch: the safe area starts above the bottom edge.
    static void GiveTheScreenANotch() { Screen::SetSafeAreaInsets(0, 102, 0, 132); }
};

}  // namespace rb::game::shell_test
