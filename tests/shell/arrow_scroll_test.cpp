// The upgrade row's arrows: when they show, one step per press, the automatic slides while the
// player aims, and the snaps and slides to an end.
#include <cmath>

#include "guns/touch_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "shell/arrow_scroll_controller.h"
#include "shell_fixture.h"
#include "support/step_seconds.h"

namespace rb::game::shell_test {
namespace {

class ArrowScrollTest : public ShellTest {
protected:
    // A screen-wide row of `panels` panels, 330 units wide with 20 between, its arrows and
    // markers, as the game builds it; the controller starts on the next frame.
    void Build(int panels) {
        Screen::SetSize(1080, 1920);
        MakeCamera();
        Scene::Construction building(scene());
        RectTransform* canvas = RectTransform::Create(scene(), "Canvas");
        canvas->owner()->AddComponent<Canvas>();
        RectTransform* view = RectTransform::Create(scene(), "Scroll", canvas->owner());
        view->SetAnchors({0, 0}, {1, 0});
        view->SetPivot({0.5f, 0});
        view->SetSizeDelta({0, 330});
        scroll = view->owner()->AddComponent<ScrollRect>();
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        RectTransform* content = RectTransform::Create(scene(), "Content", view->owner());
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        auto* layout = content->owner()->AddComponent<HorizontalLayoutGroup>();
        layout->SetPadding({.left = 20, .right = 20, .top = 0, .bottom = 0});
        layout->SetSpacing(20);
        layout->SetFitContent(true);
        scroll->SetContent(content);
        GameObject* first = nullptr;
        GameObject* last = nullptr;
        for (int i = 0; i < panels; ++i) {
            RectTransform* panel = RectTransform::Create(scene(), "Panel", content->owner());
            panel->SetSizeDelta({330, 300});
            if (!first) first = panel->owner();
            last = panel->owner();
        }
        arrows = scene().CreateObject("Arrows")->AddComponent<ArrowScrollController>();
        arrows->Scroll = scroll;
        arrows->ArrowLeft = scene().CreateObject("Left");
        arrows->ArrowRight = scene().CreateObject("Right");
        auto marker = [&](GameObject* panel, float x) {
            RectTransform* rt = RectTransform::Create(scene(), "Marker", panel);
            rt->Place({x, 0.5f}, {0.5f, 0.5f}, {}, {1, 1});
            return rt->owner();
        };
        arrows->LeftShow = marker(first, 0);
        arrows->RightShow = marker(last, 1);
        scroll->onValueChanged.AddListener(arrows, &ArrowScrollController::OnScrolled);
    }
    void StepSeconds(float s) { StepFrames(test::FramesIn(s, kDt)); }
    float Position() const { return scroll->horizontalNormalizedPosition(); }
    bool LeftShown() const { return arrows->ArrowLeft.Get()->activeSelf(); }
    bool RightShown() const { return arrows->ArrowRight.Get()->activeSelf(); }

    ScrollRect* scroll = nullptr;
    ArrowScrollController* arrows = nullptr;
};

TEST_F(ArrowScrollTest, ArrowsShowWhereThereIsMoreToSee) {
    Build(6);
    StepFrames(2);
    EXPECT_TRUE(arrows->Enable);
    EXPECT_FLOAT_EQ(Position(), 0);
    EXPECT_FALSE(LeftShown());
    EXPECT_TRUE(RightShown());
    scroll->SetHorizontalNormalizedPosition(1);
    StepFrames(1);
    EXPECT_TRUE(LeftShown());
    EXPECT_FALSE(RightShown());
    scroll->SetHorizontalNormalizedPosition(0.5f);
    StepFrames(1);
    EXPECT_TRUE(LeftShown());
    EXPECT_TRUE(RightShown());
}

TEST_F(ArrowScrollTest, OneStepPerPressSnapsNearAnEndToThatEnd) {
    Build(6);
    StepFrames(2);
    struct Case {
        float from;
        bool left;
        float to;
    };
    const Case cases[] = {{0.05f, true, 0}, {0.95f, false, 1}, {0.5f, true, 0}, {0.5f, false, 1}, {0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << (c.left ? " left" : " right"));
        scroll->SetHorizontalNormalizedPosition(c.from);
        arrows->ArrowClick(c.left);
        EXPECT_FALSE(scroll->horizontal()) << "no dragging while it slides";
        StepSeconds(0.1f);
        if (c.from != c.to) {
            EXPECT_GT(std::fabs(Position() - c.from), 0.001f);
            EXPECT_GT(std::fabs(Position() - c.to), 0.001f);
        }
        StepSeconds(0.15f);
        EXPECT_NEAR(Position(), c.to, 1e-5f);
        EXPECT_TRUE(scroll->horizontal());
    }
}

TEST_F(ArrowScrollTest, AutomaticSlidesComeOnlyWhileThePlayerAims) {
    Build(6);
    StepFrames(2);
    // Never aiming: nothing ever moves, and the controller keeps looking.
    TouchController::isTouch = false;
    StepSeconds(1000);
    EXPECT_FLOAT_EQ(Position(), 0);
    EXPECT_TRUE(arrows->IsInvoking());
    // Aiming now: at the next 2 s look the panel goes right (the first switch, with
    // _isLeftSide false), then the next one (left) is due 150 s later.
    TouchController::isTouch = true;
    int frames = 0;
    while (Position() < 1 && frames < 150) StepFrames(1), ++frames;
    EXPECT_LE(frames, 2 * 60 + 13) << "within one look and the 0.2 s slide";
    EXPECT_TRUE(arrows->isLeftSide());
    // Measured from the end of that slide, 0.2 s after the switch.
    StepSeconds(149.7f);
    EXPECT_NEAR(Position(), 1, 1e-5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Position(), 0, 1e-5f);
    EXPECT_FALSE(arrows->isLeftSide());
    // And the switch back to the right waits 300 s.
    StepSeconds(299.5f);
    EXPECT_NEAR(Position(), 0, 1e-5f);
    StepSeconds(0.5f);
    EXPECT_NEAR(Position(), 1, 1e-5f);
}

TEST_F(ArrowScrollTest, UsingASideRestartsTheWaitOnlyWhenTheNextSwitchWouldGoThere) {
    Build(6);
    StepFrames(2);
    TouchController::isTouch = true;
    // Taken to be left (the next switch goes right): using the left side changes nothing.
    arrows->ChangePosition(true);
    EXPECT_FALSE(arrows->isLeftSide());
    // Using the right side: now taken to be right, the next switch (left) after 150 s.
    StepSeconds(100);
    arrows->ChangePosition(false);
    EXPECT_TRUE(arrows->isLeftSide());
    StepSeconds(100);
    EXPECT_FLOAT_EQ(Position(), 0) << "the first wait was restarted";
    // Using the left side while taken to be right: the next switch (right) comes 300 s later.
    arrows->ChangePosition(true);
    EXPECT_FALSE(arrows->isLeftSide());
    StepSeconds(299.5f);
    EXPECT_FLOAT_EQ(Position(), 0);
    StepSeconds(0.8f);
    EXPECT_NEAR(Position(), 1, 1e-5f);
}

TEST_F(ArrowScrollTest, ResetScrollSlidesToAnEndFromWhereItIsOrFromTheRememberedPlace) {
    Build(6);
    StepFrames(2);
    scroll->SetHorizontalNormalizedPosition(0.6f);
    arrows->ResetScroll(true);  // nothing remembered: straight from 0.6
    StepSeconds(0.1f);
    EXPECT_GT(Position(), 0.01f);
    EXPECT_LT(Position(), 0.59f);
    StepSeconds(0.15f);
    EXPECT_NEAR(Position(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(arrows->oldPos(), -10);

    // The level-up bonus's pair: jump right remembering 0.3, then slide from 0.3 to the left.
    scroll->SetHorizontalNormalizedPosition(0.3f);
    arrows->ResetScrollPosition(false);
    EXPECT_NEAR(Position(), 1, 1e-5f);
    EXPECT_NEAR(arrows->oldPos(), 0.3f, 1e-5f);
    arrows->ResetScroll(true);
    EXPECT_NEAR(Position(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(arrows->oldPos(), -20);
    StepSeconds(0.25f);
    EXPECT_NEAR(Position(), 0, 1e-5f);
}

TEST_F(ArrowScrollTest, ARowThatFitsHasNoArrowsAndIgnoresResets) {
    Build(2);  // 2 x 330 + 3 x 20 = 720 of 1080
    StepFrames(2);
    EXPECT_FALSE(arrows->Enable);
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_FALSE(LeftShown());
    EXPECT_FALSE(RightShown());
    arrows->ResetScrollPosition(false);
    arrows->ResetScroll(false);
    EXPECT_FLOAT_EQ(arrows->oldPos(), -10);
    arrows->CheckPosition();
    EXPECT_FALSE(RightShown());
    EXPECT_TRUE(arrows->IsInvoking()) << "the automatic switch still runs";
}

}  // namespace
}  // namespace rb::game::shell_test
