// The spark target on the balance label: it sits on the label's centre, carried into the world
// by the main camera, and follows the label's own moves and resizes while other rectangles of the
// interface change and other objects come and go in the tree (the XP bar filling, pooled labels).
#include <gtest/gtest.h>

#include "frame/frame_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"
#include "scene/money_objects.h"

namespace rb::game {
namespace {

using BalanceAnchorTest = frame_test::FrameTest;

TEST_F(BalanceAnchorTest, FollowsTheLabelThroughChangesElsewhere) {
    BuildGameScene(*engine, LaunchOptions{});
    StepFrames(10);
    Scene& scene = engine->scene();
    GameObject* target = scene.Find("BalanceSparkTarget");
    GameObject* balance = scene.FindIncludingInactive(kBalanceLabelName);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(balance, nullptr);
    RectTransform* label = balance->GetComponent<RectTransform>();
    ASSERT_NE(label, nullptr);
    const auto expected = [&] {
        const Vec2 c = label->ScreenRect().center();
        Vec3 w = Camera::main()->ScreenToWorldPoint({c.x, c.y, 0});
        w.z = 0;
        return w;
    };
    const auto expectOn = [&](const char* after) {
        const Vec3 at = target->position(), want = expected();
        EXPECT_NEAR(at.x, want.x, 1e-4f) << after;
        EXPECT_NEAR(at.y, want.y, 1e-4f) << after;
    };
    expectOn("start");

    // Another rectangle changes and another object moves in the tree: the label did not move.
    RectTransform* other = RectTransform::Create(scene, "Other", label->gameObject().parent());
    StepFrames(1);
    other->SetSizeDelta({10, 10});
    other->gameObject().SetParent(nullptr);
    StepFrames(1);
    expectOn("changes elsewhere");

    // In the same frames as changes elsewhere, the label itself moves, then grows off its pivot.
    other->SetSizeDelta({20, 20});
    label->SetAnchoredPosition(label->anchoredPosition() + Vec2{120, -40});
    StepFrames(1);
    expectOn("label moved");
    other->gameObject().SetParent(label->gameObject().parent());
    label->SetPivot({0, 1});
    StepFrames(1);
    expectOn("label's pivot");
    other->SetSizeDelta({30, 30});
    label->SetSizeDelta(label->sizeDelta() + Vec2{300, 50});
    StepFrames(1);
    expectOn("label resized");
}

}  // namespace
}  // namespace rb::game
