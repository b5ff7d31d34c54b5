// Tween shortcuts on widgets: values reached on time, notifications, kill by widget.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace {

using rb::Ease;
namespace tw = rb::tw;

// Starts tweens on widgets, steps the engine at 60 frames a second and checks the widgets' own
// values afterwards. Durations turn into frame counts, so each Step must cover the tween it waits
// for. Callbacks, kills and destroyed targets are checked through the same stepping.
class UiTweensTest : public uitest::UiFixture {};

TEST_F(UiTweensTest, WidgetsReachTheirValuesOnTime) {
    auto* group = Box("window", {0, 0}, {400, 400})->gameObject().AddComponent<rb::CanvasGroup>();
    group->SetAlpha(0);
    auto* icon = ImageBox("timer", {0, 0}, {100, 100}, &group->gameObject());
    icon->SetType(rb::ImageType::Filled);
    icon->SetFillAmount(0);
    auto* label = ImageBox("label", {0, 100}, {100, 100});
    bool faded = false;
    tw::Fade(group, 1, 0.2f).OnComplete([&faded] { faded = true; });
    tw::FillAmount(icon, 1, 1.0f).SetEase(Ease::Linear);
    tw::ColorTo(label, rb::Color{1, 0, 0, 0.5f}, 0.5f).SetEase(Ease::Linear);
    Step(30);  // 0.5 s
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // Halfway through a linear one-second fill; the 0.02 tolerance is a little more than one
    // frame's progress, 1/60.
    EXPECT_NEAR(icon->fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(label->color().g, 0, 1e-5);
    EXPECT_NEAR(label->alpha(), 0.5f, 1e-5);
    // That makes 61 frames in all, one past the fill's full second.
    Step(31);
    EXPECT_FLOAT_EQ(icon->fillAmount(), 1);
}

TEST_F(UiTweensTest, SliderAndScrollTweensNotifyLikeTheFinger) {
    auto* s = Box("speed", {0, 0}, {400, 50})->gameObject().AddComponent<rb::Slider>();
    s->SetRange(0, 100);
    s->SetValue(40);
    std::vector<float> seen;
    // Added after SetValue(40), so the list holds only what the tween reports.
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    tw::SliderValue(s, 100, 1.75f);
    // 1.75 s is 105 frames, which leaves 15 to spare.
    Step(120);
    EXPECT_EQ(s->value(), 100);
    EXPECT_GT(seen.size(), 50u);
    EXPECT_EQ(seen.back(), 100);

    auto* view = Box("view", {0, -500}, {1000, 300});
    auto* scroll = view->gameObject().AddComponent<rb::ScrollRect>();
    auto* content = rb::RectTransform::Create(engine.scene(), "content", &view->gameObject());
    content->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 300});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);  // the arrows switch dragging off while they slide the panel
    tw::HorizontalNormalizedPosition(scroll, 1, 0.2f).OnComplete([scroll] { scroll->SetHorizontal(true); });
    // The slide takes 12 of these 15 frames, and its completion callback turns horizontal dragging
    // back on.
    Step(15);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
    EXPECT_TRUE(scroll->horizontal());
}

TEST_F(UiTweensTest, KillByWidgetAndDestroyedWidgetsAreSafe) {
    auto* a = ImageBox("a", {0, 0}, {100, 100});
    auto* b = ImageBox("b", {0, 200}, {100, 100});
    a->SetAlpha(1);
    tw::Fade(a, 0, 1.0f);
    tw::Fade(b, 0, 1.0f);
    Step(6);
    // Only a's tween is counted; b's keeps running until its object is destroyed.
    EXPECT_EQ(tw::Kill(a), 1);
    const float frozen = a->alpha();
    rb::Destroy(&b->gameObject());
    // With the 6 frames before, this outlasts both one-second fades, so a surviving tween on a
    // would have changed its alpha.
    Step(60);  // b's tween is dropped without touching the dead image
    EXPECT_EQ(a->alpha(), frozen);
    EXPECT_FALSE(tw::IsTweening(a));
    // The cast picks the Graphic form, as Fade also takes a CanvasGroup; a null widget yields an
    // inactive tween.
    EXPECT_FALSE(tw::Fade(static_cast<rb::Graphic*>(nullptr), 0, 1).IsActive());
}

}  // namespace
