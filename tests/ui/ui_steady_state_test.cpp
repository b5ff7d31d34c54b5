// A busy interface allocates nothing per frame once warmed up: about fifty widgets, a drag over a
// scroll view, taps on buttons, labels changing, the backend's draw list collected every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/alloc_counter.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_walk.h"
#include "ui_fixture.h"

namespace {

using rb::Vec2;

// Builds one crowded canvas, plays the same scripted finger over it twice and compares the
// allocation count before and after the second pass. The first pass lets reused buffers grow, so
// the second must add nothing. Each frame feeds the touches, changes labels, a bar, the timer and
// the fade, steps the engine, then collects every active canvas's draw list.
class UiSteadyStateTest : public uitest::UiFixture {};

TEST_F(UiSteadyStateTest, FiftyWidgetsAndADragAllocateNothingPerFrame) {
    // A scroll view of twelve upgrade cards (image, button, two labels each) laid out in a row.
    auto* view = Box("view", {0, -600}, {1000, 300});
    view->gameObject().AddComponent<rb::Image>();
    view->gameObject().AddComponent<rb::RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<rb::ScrollRect>();
    auto* content = rb::RectTransform::Create(engine.scene(), "content", &view->gameObject());
    content->Place({0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 300});
    auto* row = content->gameObject().AddComponent<rb::HorizontalLayoutGroup>();
    // Twelve cards 250 wide with eleven gaps of 20 need 3220 units against a view of 1000, so
    // there is plenty to scroll.
    row->SetSpacing(20);
    row->SetFitContent(true);
    scroll->SetContent(content);
    scroll->SetVertical(false);
    int clicks = 0, changes = 0;
    std::vector<rb::Text*> prices;
    for (int i = 0; i < 12; ++i) {
        auto* card = ImageBox("card", {0, 0}, {250, 280}, &content->gameObject());
        auto* b = card->gameObject().AddComponent<rb::Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        Box("title", {0, 80}, {200, 60}, &card->gameObject())->gameObject().AddComponent<rb::Text>()->SetText("Power");
        auto* price = Box("price", {0, -80}, {200, 60}, &card->gameObject())->gameObject().AddComponent<rb::Text>();
        price->SetRaycastTarget(false);
        prices.push_back(price);
    }
    scroll->onValueChanged.AddListener([&changes](Vec2) { ++changes; });
    // A window with a fade group, switches and bars.
    auto* window = Box("window", {0, 300}, {900, 900});
    auto* fade = window->gameObject().AddComponent<rb::CanvasGroup>();
    for (int i = 0; i < 6; ++i) {
        auto* img = ImageBox("switch", {-300.0f + 120.0f * static_cast<float>(i), 300}, {100, 60}, &window->gameObject());
        auto* t = img->gameObject().AddComponent<rb::Toggle>();
        t->onValueChanged.AddListener([&changes](bool) { ++changes; });
    }
    std::vector<rb::Slider*> bars;
    for (int i = 0; i < 4; ++i) {
        // The window sits at height 300, so the bars' centres land at canvas heights 300, 200, 100
        // and 0.
        auto* bar = Box("bar", {0, -100.0f * static_cast<float>(i)}, {800, 60}, &window->gameObject());
        bar->gameObject().AddComponent<rb::Image>();
        auto* s = bar->gameObject().AddComponent<rb::Slider>();
        auto* fill = rb::RectTransform::Create(engine.scene(), "fill", &bar->gameObject());
        fill->gameObject().AddComponent<rb::Image>()->SetRaycastTarget(false);
        fill->Stretch();
        s->SetFillRect(fill);
        s->SetRange(0, 100);
        bars.push_back(s);
    }
    auto* timer = ImageBox("timer", {400, 800}, {100, 100});
    timer->SetType(rb::ImageType::Filled);
    timer->SetFillMethod(rb::FillMethod::Radial360);

    // These buffers and the finger live outside the lambda, so capacity gained in the warm-up is
    // still there in the measured pass.
    std::vector<rb::Canvas*> canvases;
    std::vector<rb::UiDrawItem> items;
    std::size_t drawn = 0;
    char buffer[32];
    int frame = 0;
    rb::ScriptedTouches finger;
    auto run = [&] {
        for (int cycle = 0; cycle < 4; ++cycle) {
            finger.Clear();
            // The finger slides the cards 600 units left, taps a card, drags along the third bar
            // (height 100), then taps the first switch at (-300, 300 + 300). Moving or resizing
            // those widgets means moving these points too.
            finger.Drag(Px({300, -600}), Px({-300, -600}), 30).Wait(5).Tap(Px({-150, -600})).Wait(5)
                .Drag(Px({-380, 100}), Px({380, 100}), 10).Tap(Px({-300, 600})).Wait(30);
            while (finger.FeedFrame()) {
                ++frame;
                // The frame number runs on through both passes, so the texts keep changing: frame
                // 137 writes "137.7K" into label 137 % 12 = 5.
                std::snprintf(buffer, sizeof buffer, "%d.%dK", frame % 1000, frame % 10);
                prices[static_cast<std::size_t>(frame % 12)]->SetText(buffer);
                bars[0]->SetValue(static_cast<float>(frame % 100));
                timer->SetFillAmount(static_cast<float>(frame % 60) / 60.0f);
                // Alpha flips between 0.5 on even frames and 1 on odd ones, so the group's fade
                // changes every frame.
                fade->SetAlpha(0.5f + 0.5f * static_cast<float>(frame % 2));
                Step();
                (void)rb::EventSystem::IsPointerOverUI();
                rb::Canvas::GetActiveCanvases(canvases);
                for (rb::Canvas* c : canvases) {
                    items.clear();
                    rb::CollectDrawItems(*c, items);
                    drawn += items.size();
                    for (const rb::UiDrawItem& it : items)
                        if (it.graphic->kind() == rb::Graphic::Kind::Text) drawn += static_cast<const rb::Text*>(it.graphic)->runs().size();
                }
            }
        }
    };
    run();  // warm-up: vectors and strings reach their sizes
    // The counters keep running, so the second pass is judged by differences from here.
    const int clicksBefore = clicks, changesBefore = changes;
    const uint64_t before = rb::alloc::Count();
    run();
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
    // The frames really did something.
    EXPECT_EQ(clicks - clicksBefore, 4);
    // One switch tap in each of four cycles explains only a few changes; the rest must come from
    // the scroll view.
    EXPECT_GT(changes - changesBefore, 40);
    // The total is never reset, so it covers the warm-up as well. The scene holds 52 graphics: the
    // view, 12 cards, 24 labels, 6 switches, 8 bar and fill images, and the timer.
    EXPECT_GT(drawn, 50u * 300u);
}

}  // namespace
