// The finger on widgets: clicks, presses, the UI switch, fade groups, toggles, sliders, scrolling.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace {

using rb::ScriptedTouches;
using rb::Vec2;

// Press feedback as the game puts it on buttons: counts pointer-downs on its object.
class PressCounter : public rb::Component, public rb::IPointerDownHandler {
public:
    void OnPointerDown(rb::PointerEvent&) override { ++downs; }
    int downs = 0;
    struct Marker {  // a base with data, to move the next base away from the front
        virtual ~Marker() = default;
        int tag = 7;
    };
};

class PointerRoutingTest : public uitest::UiFixture {
protected:
    rb::Button* MakeButton(const char* name, Vec2 center, Vec2 size = {300, 150}) {
        auto* img = ImageBox(name, center, size);
        auto* b = img->gameObject().AddComponent<rb::Button>();
        b->onClick.AddListener([this, b] { clicked.push_back(b); });
        return b;
    }
    std::vector<rb::Button*> clicked;
};

TEST_F(PointerRoutingTest, AClickNeedsThePressAndTheReleaseOnTheButton) {
    rb::Button* ok = MakeButton("ok", {0, 0});
    auto* feedback = ok->gameObject().AddComponent<PressCounter>();
    const Vec2 on = Px({0, 0}), off = Px({0, 500});

    ScriptedTouches tap;
    tap.Press(on).Wait(3).Release();
    while (tap.FeedFrame()) {
        Step();
        if (clicked.empty()) {
            EXPECT_EQ(ok->isPressed(), !tap.done());
        }
    }
    Step(2);
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(feedback->downs, 1);  // the button and its feedback both hear the press
    EXPECT_FALSE(ok->isPressed());

    struct Case { const char* what; Vec2 from, to; };
    const Case noClicks[] = {
        {"released elsewhere", on, off},
        {"pressed elsewhere, released on it", off, on},
    };
    for (const Case& c : noClicks) {
        ScriptedTouches s;
        s.Drag(c.from, c.to, 4);
        Play(s);
        EXPECT_EQ(clicked.size(), 1u) << c.what;
    }
    // Moving off and back on before lifting still clicks: only the ends count.
    ScriptedTouches wander;
    wander.Press(on).MoveTo(off, 3).MoveTo(on, 3).Release();
    Play(wander);
    EXPECT_EQ(clicked.size(), 2u);
    // A canceled touch never clicks.
    ScriptedTouches canceled;
    canceled.Press(on).Cancel();
    Play(canceled);
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_FALSE(ok->isPressed());
}

TEST_F(PointerRoutingTest, TheTopMostButtonTakesTheTap) {
    rb::Button* under = MakeButton("under", {0, 0});
    rb::Button* over = MakeButton("over", {100, 0});
    Tap(Px({50, 0}));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], over);
    // A label on the button that catches rays hands the press up to the button.
    auto* label = ImageBox("label", {0, 0}, {100, 50}, &under->gameObject());
    (void)label;
    Tap(Px({-100, 0}));
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[1], under);
}

TEST_F(PointerRoutingTest, ThePressedAndDisabledLooksTintThePicture) {
    // Built button first, picture second, as a builder may do it.
    auto* rt = Box("buy", {0, 0}, {300, 150});
    auto* b = rt->gameObject().AddComponent<rb::Button>();
    auto* img = rt->gameObject().AddComponent<rb::Image>();
    img->SetColor(rb::Color::Hex(0x20C040));
    const rb::ColorBlock looks;
    ScriptedTouches hold;
    hold.Press(Px({0, 0})).Wait(1);
    Play(hold);
    EXPECT_EQ(img->tint(), looks.pressed);
    EXPECT_EQ(img->color(), rb::Color::Hex(0x20C040));  // the picture's own colour is kept
    ScriptedTouches lift;
    lift.Release();
    Play(lift);
    EXPECT_EQ(img->tint(), looks.normal);
    b->SetInteractable(false);
    EXPECT_EQ(img->tint(), looks.disabled);
}

TEST_F(PointerRoutingTest, AnInactiveEventSystemSwitchesTheInterfaceOff) {
    rb::Button* ok = MakeButton("ok", {0, 0});
    const Vec2 on = Px({0, 0});
    eventSystemObject->SetActive(false);
    Tap(on);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(ok->isPressed());

    // Switched off during a press: the press is dropped, and the lift after it comes back on does
    // not click.
    eventSystemObject->SetActive(true);
    ScriptedTouches s;
    s.Press(on).Wait(2);
    Play(s);
    EXPECT_TRUE(ok->isPressed());
    eventSystemObject->SetActive(false);
    EXPECT_FALSE(ok->isPressed());
    Step();
    eventSystemObject->SetActive(true);
    ScriptedTouches lift;
    lift.Release();
    lift.FeedFrame();  // the same finger, still down, lifts
    Step(2);
    EXPECT_TRUE(clicked.empty());

    Tap(on);
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(PointerRoutingTest, FadeGroupsDecideWhoGetsTheFinger) {
    rb::Button* behind = MakeButton("behind", {0, 0}, {600, 600});
    auto* window = Box("window", {0, 0}, {400, 400});
    auto* group = window->gameObject().AddComponent<rb::CanvasGroup>();
    auto* close = ImageBox("close", {0, 0}, {200, 200}, &window->gameObject())->gameObject().AddComponent<rb::Button>();
    close->onClick.AddListener([this, close] { clicked.push_back(close); });
    const Vec2 on = Px({0, 0});

    group->SetInteractable(false);  // fading in: visible, blocks, does not react
    EXPECT_EQ(close->currentState(), rb::Selectable::State::Disabled);
    Tap(on);
    EXPECT_TRUE(clicked.empty());
    group->SetBlocksRaycasts(false);  // faded out: the finger goes through
    Tap(on);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], behind);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(close->currentState(), rb::Selectable::State::Normal);
    Tap(on);
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked[1], close);
    close->SetInteractable(false);
    Tap(on);
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(PointerRoutingTest, ToggleFlipsOnClickAndTellsEveryChange) {
    auto* img = ImageBox("switch", {0, 0}, {200, 100});
    auto* check = ImageBox("check", {0, 0}, {50, 50}, &img->gameObject());
    check->SetRaycastTarget(false);
    auto* t = img->gameObject().AddComponent<rb::Toggle>();
    t->SetGraphic(check);
    std::vector<bool> seen;
    t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    Tap(Px({0, 0}));  // a new toggle is on
    Tap(Px({0, 0}));
    t->SetIsOn(true);  // already on: no event
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(false);
    t->SetIsOn(true);
    t->SetIsOn(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(check->tint().a, 0.0f);

    // In a group one stays on: turning B on turns A off; a click on the one on changes nothing.
    auto* group = engine.scene().CreateObject("group")->AddComponent<rb::ToggleGroup>();
    auto* b = ImageBox("B", {0, 400}, {200, 100})->gameObject().AddComponent<rb::Toggle>();
    b->SetIsOnWithoutNotify(false);
    t->SetIsOnWithoutNotify(true);
    t->SetGroup(group);
    b->SetGroup(group);
    Tap(Px({0, 400}));
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(seen.back(), false);
    Tap(Px({0, 400}));
    EXPECT_TRUE(b->isOn());
    group->SetAllowSwitchOff(true);
    Tap(Px({0, 400}));
    EXPECT_FALSE(b->isOn());
}

TEST_F(PointerRoutingTest, SliderFollowsTheFingerAndClampsItsValue) {
    auto* bar = Box("bar", {0, 0}, {800, 100});
    auto* s = bar->gameObject().AddComponent<rb::Slider>();
    auto* area = rb::RectTransform::Create(engine.scene(), "fill area", &bar->gameObject());
    area->Stretch({100, 0}, {100, 0});  // 600 units of track, from x = -300 to 300
    auto* fill = rb::RectTransform::Create(engine.scene(), "fill", &area->gameObject());
    fill->gameObject().AddComponent<rb::Image>();
    fill->SetSizeDelta({0, 0});
    s->SetFillRect(fill);
    s->SetRange(0, 100);
    ImageBox("hit", {0, 0}, {800, 100}, &bar->gameObject())->SetRaycastTarget(true);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    ScriptedTouches drag;
    drag.Press(Px({150, 0})).MoveTo(Px({-1000, 0}), 2).Release();
    Play(drag);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NEAR(seen.front(), 75, 1e-3);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(fill->anchorMax().x, 0);

    seen.clear();
    s->SetWholeNumbers(true);
    const float sets[] = {40.4f, 40.2f, 250, -3, std::nanf("")};
    for (float v : sets) s->SetValue(v);
    EXPECT_EQ(seen, (std::vector<float>{40, 100, 0}));  // 40.2 rounds to 40 again, NaN to min 0
    s->SetValue(60);
    s->SetMaxValue(50);  // the range pulls the value in, and says so
    EXPECT_EQ(s->value(), 50);
    EXPECT_EQ(seen.back(), 50);
    EXPECT_EQ(fill->anchorMax().x, 1);
}

TEST_F(PointerRoutingTest, DraggingAScrollViewScrollsItAndDoesNotPressItsButtons) {
    auto* view = Box("view", {0, 0}, {1000, 300});
    view->gameObject().AddComponent<rb::Image>();
    view->gameObject().AddComponent<rb::RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<rb::ScrollRect>();
    auto* content = rb::RectTransform::Create(engine.scene(), "content", &view->gameObject());
    content->Place({0, 0.5f}, {0, 0.5f}, {-0.0f, 0}, {3000, 300});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetMovementType(rb::MovementType::Clamped);
    rb::Button* item = nullptr;
    for (int i = 0; i < 10; ++i) {
        auto* img = ImageBox("item", {-1350.0f + 300.0f * static_cast<float>(i), 0}, {250, 250}, &content->gameObject());
        auto* b = img->gameObject().AddComponent<rb::Button>();
        b->onClick.AddListener([this, b] { clicked.push_back(b); });
        if (i == 1) item = b;
    }
    std::vector<Vec2> positions;
    scroll->onValueChanged.AddListener([&](Vec2 p) { positions.push_back(p); });
    Step();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);

    // 400 units (200 px) to the left, slowly, from on top of a button: no click, no press, and
    // the content moves exactly with the finger.
    scroll->SetInertia(false);
    ScriptedTouches drag;
    drag.Press(Px({-150, 0})).MoveTo(Px({-550, 0}), 20).Wait(10).Release();
    Play(drag);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(item->isPressed());
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 400.0f / 2000.0f, 2e-3);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back().x, 0.2f, 2e-3);

    // A flick glides on after the finger lifts, and stops at the end.
    scroll->SetInertia(true);
    ScriptedTouches flick;
    flick.Press(Px({0, 0})).MoveTo(Px({-400, 0}), 2).Release();
    while (flick.FeedFrame()) Step();
    const float atRelease = scroll->horizontalNormalizedPosition();
    Step(10);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), atRelease);
    Step(300);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_EQ(scroll->velocity(), Vec2{});

    // Code sets the position (the arrows' tween does) while horizontal dragging is off.
    scroll->SetHorizontal(false);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);
    ScriptedTouches ignored;
    ignored.Drag(Px({0, 0}), Px({-300, 0}), 5);
    Play(ignored);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4);

    // A tap on an item is still a click (items are 250 wide every 300; at 0.5 one spans -175..75).
    scroll->SetHorizontal(true);
    Tap(Px({-50, 0}));
    EXPECT_EQ(clicked.size(), 1u);
}

}  // namespace

namespace {

// Handler interfaces at other places inside their classes, beside a component with none.
class Quiet : public rb::Component {};
class ClickCounter : public rb::Component, public PressCounter::Marker, public rb::IPointerClickHandler {
public:
    void OnPointerClick(rb::PointerEvent&) override { ++clicks; }
    int clicks = 0;
};
class DownAndClick : public rb::Component, public rb::IPointerClickHandler, public rb::IPointerDownHandler {
public:
    void OnPointerClick(rb::PointerEvent&) override { ++clicks; }
    void OnPointerDown(rb::PointerEvent&) override { ++downs; }
    int clicks = 0, downs = 0;
};

}  // namespace

TEST_F(PointerRoutingTest, EveryHandlerOfEveryClassIsCalledTapAfterTap) {
    auto* img = ImageBox("card", {0, 0}, {300, 150});
    img->gameObject().AddComponent<Quiet>();
    auto* counter = img->gameObject().AddComponent<ClickCounter>();
    auto* both = img->gameObject().AddComponent<DownAndClick>();
    auto* press = img->gameObject().AddComponent<PressCounter>();
    auto* other = ImageBox("other", {0, 600}, {300, 150})->gameObject().AddComponent<DownAndClick>();
    for (int i = 1; i <= 3; ++i) {
        Tap(Px({0, 0}));
        EXPECT_EQ(counter->clicks, i);
        EXPECT_EQ(both->clicks, i);
        EXPECT_EQ(both->downs, i);
        EXPECT_EQ(press->downs, i);
    }
    Tap(Px({0, 600}));
    EXPECT_EQ(other->clicks, 1);
    EXPECT_EQ(other->downs, 1);
    EXPECT_EQ(both->clicks, 3);
    // A handler switched off is passed over; the others on the object still hear the tap.
    both->SetEnabled(false);
    Tap(Px({0, 0}));
    EXPECT_EQ(both->clicks, 3);
    EXPECT_EQ(counter->clicks, 4);
}
