// The screen's safe area and the components that fit the interface to the screen: notch
// offsets, the desktop's screen-class shifts, the canvas width and the canvas camera.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/canvas_size_controller.h"
#include "shell/mobile_safe_area.h"
#include "shell/set_camera_to_canvas.h"
#include "shell/to_screen_ipone_x.h"
#include "shell_fixture.h"

namespace rb::game::shell_test {
namespace {

class ScreenFitTest : public ShellTest {};

TEST_F(ScreenFitTest, SafeAreaIsTheScreenLessItsInsetsAndFollowsAResize) {
    Screen::SafeArea s = Screen::safeArea();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.width, 1080);
    EXPECT_EQ(s.height, 1920);

    Screen::SetSafeAreaInsets(10, 100, 20, 150);
    s = Screen::safeArea();
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(s.width, 1050);
    EXPECT_EQ(s.height, 1670);
    Screen::SetSize(1170, 2532);
    EXPECT_EQ(Screen::safeArea().width, 1140);
    EXPECT_EQ(Screen::safeArea().height, 2282);

    // Nonsense insets cannot turn the area inside out.
    Screen::SetSafeAreaInsets(-5, std::numeric_limits<float>::quiet_NaN(), 5000, 0);
    s = Screen::safeArea();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.width, 0);

    Relaunch();
    EXPECT_EQ(Screen::safeArea().y, 0);  // a new launch starts without insets
}

TEST_F(ScreenFitTest, MobileSafeAreaMovesAndResizesOnlyOnANotchedScreen) {
    for (bool notch : {false, true}) {
        SCOPED_TRACE(notch);
        Relaunch();
        if (notch) GiveTheScreenANotch();
        RectTransform* rt = nullptr;
        {
            // Fields are set before the component wakes, as the scene builder does.
            Scene::Construction building(scene());
            rt = RectTransform::Create(scene(), "Panel");
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetOffsetMin({4, 6});
            rt->SetOffsetMax({-4, -8});
            auto* safe = rt->gameObject().AddComponent<MobileSafeArea>();
            safe->SaveAreaHorizontal = 3;
            safe->SaveAreaVetical = -50;
            safe->SizeOffsetBottom = 40;
            safe->SizeOffsetTop = 0;  // 0: the top edge stays where the move put it
        }
        if (notch) {
            // Moved by (3, -50), then the bottom edge set to 40.
            EXPECT_EQ(rt->offsetMin(), (Vec2{7, 40}));
            EXPECT_EQ(rt->offsetMax(), (Vec2{-1, -58}));
        } else {
            EXPECT_EQ(rt->offsetMin(), (Vec2{4, 6}));
            EXPECT_EQ(rt->offsetMax(), (Vec2{-4, -8}));
        }
    }
}

TEST_F(ScreenFitTest, ToScreenIponeXShiftsByScreenClassOnTheDesktopOnly) {
    struct Case {
        DevicePlatform platform;
        int width, height;
        float dy;
    };
    const Case cases[] = {
        {DevicePlatform::Desktop, 1125, 2436, 7},   // the tall phone class, either side
        {DevicePlatform::Desktop, 2688, 1242, 7},
        {DevicePlatform::Desktop, 1536, 2048, -3},  // the tablet class
        {DevicePlatform::Desktop, 1080, 1920, 0},
        {DevicePlatform::IPhone, 1125, 2436, 0},    // on a device it does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Relaunch();
        services.device.platformValue = c.platform;
        Screen::SetSize(c.width, c.height);
        GameObject* go = nullptr;
        {
            Scene::Construction building(scene());
            go = scene().CreateObject("Label");
            go->SetLocalPosition({1, 2, 0});
            auto* shift = go->AddComponent<ToScreenIponeX>();
            shift->MoveYiPhoneX = 7;
            shift->MoveYiPad = -3;
        }
        EXPECT_EQ(go->position(), (Vec3{1, 2 + c.dy, 0}));
    }
    services.device.platformValue = DevicePlatform::Desktop;
}

TEST_F(ScreenFitTest, CanvasSizeControllerMakesTheCanvasAsWideAsTheView) {
    Screen::SetSize(1000, 2000);
    MakeCamera({0, 0, -10}, 8.0f);
    RectTransform* rt = RectTransform::Create(scene(), "WorldCanvas");
    rt->SetSizeDelta({3, 17});
    rt->gameObject().AddComponent<CanvasSizeController>();
    StepFrames(1);
    EXPECT_FLOAT_EQ(rt->size().x, 2 * 8.0f * 0.5f);
    EXPECT_FLOAT_EQ(rt->size().y, 17.0f);
}

TEST_F(ScreenFitTest, SetCameraToCanvasMapsTheWorldThroughTheMainCamera) {
    Camera* camera = MakeCamera({2, 1, -10}, 9.6f);
    RectTransform* rt = RectTransform::Create(scene(), "WorldCanvas");
    auto* canvas = rt->gameObject().AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    rt->gameObject().AddComponent<SetCameraToCanvas>();
    StepFrames(1);
    ASSERT_TRUE(canvas->hasWorldCamera());
    const Affine2 m = canvas->WorldToScreen();
    for (Vec3 world : {Vec3{2, 1, 0}, Vec3{4.5f, -3, 0}, Vec3{2 + 5.4f, 1 + 9.6f, 0}}) {
        const Vec3 expected = camera->WorldToScreenPoint(world);
        const Vec3 got = m.Apply(world);
        EXPECT_NEAR(got.x, expected.x, 1e-2f);
        EXPECT_NEAR(got.y, expected.y, 1e-2f);
    }
    // It follows the camera as it moves.
    camera->gameObject().SetPosition({0, 0, -10});
    EXPECT_NEAR(canvas->WorldToScreen().Apply(Vec3{0, 0, 0}).x, 540.0f, 1e-3f);
}

}  // namespace
}  // namespace rb::game::shell_test
