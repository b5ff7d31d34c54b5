// Layouts, scroll views and rectangles keep what they worked out while nothing they read changes.
// These cases change one thing each after the interface has settled and check that the next look
// (the next frame for a layout group) follows it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace {

using rb::Rect;
using rb::Vec2;

class LayoutCacheTest : public uitest::UiFixture {};

void ExpectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

// Left edges of the active children, from the row's left edge, in canvas units.
std::vector<float> LeftEdges(rb::RectTransform* row, const std::vector<rb::RectTransform*>& items) {
    std::vector<float> out;
    const float x0 = row->RectInCanvas().x;
    for (rb::RectTransform* it : items)
        if (it->gameObject().activeSelf()) out.push_back(it->RectInCanvas().x - x0);
    return out;
}

TEST_F(LayoutCacheTest, ARowRelaysItselfAfterEveryKindOfChangeOnceSettled) {
    auto* content = Box("content", {0, 0}, {100, 200});
    content->SetPivot({0, 0.5f});
    auto* row = content->gameObject().AddComponent<rb::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    row->SetFitContent(true);
    std::vector<rb::RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(Box("item", {0, 0}, {100, 100}, &content->gameObject()));
    Step(3);
    ASSERT_EQ(LeftEdges(content, items), (std::vector<float>{0, 110, 220}));

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<float> lefts;
        float width;
    };
    const Change changes[] = {
        {"middle child switched off", [&] { items[1]->gameObject().SetActive(false); }, {0, 110}, 210},
        {"it comes back", [&] { items[1]->gameObject().SetActive(true); }, {0, 110, 220}, 320},
        {"first child grows", [&] { items[0]->SetSizeDelta({150, 100}); }, {0, 160, 270}, 370},
        {"a child is added",
         [&] { items.push_back(Box("late", {0, 0}, {50, 100}, &content->gameObject())); },
         {0, 160, 270, 380},
         430},
        {"a child is destroyed",
         [&] {
             rb::Destroy(&items[2]->gameObject());
             items.erase(items.begin() + 2);
         },
         {0, 160, 270},
         320},
        {"a child moves to another parent",
         [&] {
             items[0]->gameObject().SetParent(root());
             items.erase(items.begin());
         },
         {0, 110},
         160},
        {"the spacing changes", [&] { row->SetSpacing(0); }, {0, 100}, 150},
    };
    for (const Change& c : changes) {
        c.apply();
        Step(2);  // a destroyed child leaves at the end of the frame
        EXPECT_EQ(LeftEdges(content, items), c.lefts) << c.what;
        EXPECT_FLOAT_EQ(content->size().x, c.width) << c.what;
        // And it stays put while nothing changes.
        Step(3);
        EXPECT_EQ(LeftEdges(content, items), c.lefts) << c.what << " (settled)";
    }
}

TEST_F(LayoutCacheTest, ALongRowStillSeesAChildSwitchedOff) {
    // More children than the quick check packs: the row falls back to its full signature.
    auto* content = Box("content", {0, 0}, {100, 50});
    content->SetPivot({0, 0.5f});
    auto* row = content->gameObject().AddComponent<rb::HorizontalLayoutGroup>();
    row->SetFitContent(true);
    std::vector<rb::RectTransform*> items;
    for (int i = 0; i < 70; ++i) items.push_back(Box("item", {0, 0}, {10, 10}, &content->gameObject()));
    Step(2);
    EXPECT_FLOAT_EQ(content->size().x, 700);
    items[68]->gameObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(content->size().x, 690);
    EXPECT_NEAR(items[69]->RectInCanvas().x - content->RectInCanvas().x, 680, 1e-3);
}

TEST_F(LayoutCacheTest, AColumnFollowsItsOwnSize) {
    auto* column = Box("column", {0, 0}, {300, 400});
    auto* group = column->gameObject().AddComponent<rb::VerticalLayoutGroup>();
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(true, true);
    auto* a = Box("a", {0, 0}, {10, 10}, &column->gameObject());
    auto* b = Box("b", {0, 0}, {10, 10}, &column->gameObject());
    Step(2);
    EXPECT_EQ(b->size(), Vec2(300, 200));
    column->SetSizeDelta({200, 600});
    Step();
    EXPECT_EQ(a->size(), Vec2(200, 300));
    EXPECT_EQ(b->size(), Vec2(200, 300));
}

TEST_F(LayoutCacheTest, ScrollBoundsFollowTheContentAndTheView) {
    auto* view = Box("view", {0, 0}, {400, 200});
    auto* scroll = view->gameObject().AddComponent<rb::ScrollRect>();
    scroll->SetMovementType(rb::MovementType::Unrestricted);
    auto* content = Box("content", {0, 0}, {800, 200}, &view->gameObject());
    scroll->SetContent(content);
    int notified = 0;
    scroll->onValueChanged.AddListener([&notified](Vec2) { ++notified; });
    Step(2);
    ExpectRect(scroll->contentBounds(), {-400, -100, 800, 200}, "start");
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);

    struct Change {
        const char* what;
        std::function<void()> apply;
        Rect bounds;
        bool notifies;
    };
    const Change changes[] = {
        {"content moved by code", [&] { content->gameObject().SetLocalPosition({100, 0, 0}); }, {-300, -100, 800, 200}, true},
        {"content grows", [&] { content->SetSizeDelta({1000, 200}); }, {-400, -100, 1000, 200}, true},
        {"content scaled", [&] { content->gameObject().SetLocalScale({0.5f, 1, 1}); }, {-150, -100, 500, 200}, true},
        // The whole view moves on the canvas: nothing changes inside it.
        {"view moved", [&] { view->gameObject().SetLocalPosition({30, 40, 0}); }, {-150, -100, 500, 200}, false},
        // Narrower than the view: treated as view-sized around its pivot.
        {"content shrinks", [&] { content->SetSizeDelta({200, 200}); }, {-100, -100, 400, 200}, true},
        {"view widens", [&] { view->SetSizeDelta({1200, 200}); }, {-500, -100, 1200, 200}, true},
    };
    for (const Change& c : changes) {
        const int before = notified;
        c.apply();
        ExpectRect(scroll->contentBounds(), c.bounds, c.what);
        Step();
        EXPECT_EQ(notified - before, c.notifies ? 1 : 0) << c.what;
        Step();
        EXPECT_EQ(notified - before, c.notifies ? 1 : 0) << c.what << " (settled)";
    }
    // The position the finger would see follows a code move too.
    content->SetSizeDelta({800, 200});
    view->SetSizeDelta({400, 200});
    content->gameObject().SetLocalScale({1, 1, 1});
    content->gameObject().SetLocalPosition({200, 0, 0});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    content->gameObject().SetLocalPosition({-200, 0, 0});
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
}

TEST_F(LayoutCacheTest, AScrollViewAtRestWakesForSettingsAndCodeMoves) {
    auto* view = Box("view", {0, 0}, {400, 200});
    auto* scroll = view->gameObject().AddComponent<rb::ScrollRect>();
    scroll->SetMovementType(rb::MovementType::Elastic);
    scroll->SetVertical(false);
    auto* content = Box("content", {0, 0}, {800, 200}, &view->gameObject());
    scroll->SetContent(content);
    Step(3);
    const auto x = [&] { return content->gameObject().localPosition().x; };
    EXPECT_FLOAT_EQ(x(), 0);

    // Pulled past its left edge with the axis switched off (as a slide does): nothing springs.
    scroll->SetHorizontal(false);
    content->gameObject().SetLocalPosition({300, 0, 0});
    Step(30);
    EXPECT_FLOAT_EQ(x(), 300);
    // The axis back on: the edge springs back into place.
    scroll->SetHorizontal(true);
    Step(60);
    EXPECT_NEAR(x(), 200, 0.5f);

    // Moved by code while resting: springs back again; then rests where it ends.
    content->gameObject().SetLocalPosition({-500, 0, 0});
    Step(60);
    EXPECT_NEAR(x(), -200, 0.5f);
    // The content made narrower while resting: its right edge is inside the view and springs back.
    content->SetSizeDelta({500, 200});
    Step(60);
    EXPECT_NEAR(x(), -50, 0.5f);
}

TEST_F(LayoutCacheTest, RectanglesFindTheirCanvasAgainWhenItChanges) {
    auto* panel = Box("panel", {0, 0}, {200, 200});
    auto* icon = Box("icon", {0, 0}, {100, 100}, &panel->gameObject());
    EXPECT_EQ(icon->canvas(), canvas);
    EXPECT_EQ(icon->rootCanvas(), canvas);
    const Rect onScreen = icon->ScreenRect();
    ExpectRect(onScreen, {270 - 25, 480 - 25, 50, 50}, "screen canvas");

    // A nested canvas made on the panel: the nearest canvas changes, the root does not.
    auto* nested = panel->gameObject().AddComponent<rb::Canvas>();
    EXPECT_EQ(icon->canvas(), nested);
    EXPECT_EQ(icon->rootCanvas(), canvas);
    ExpectRect(icon->ScreenRect(), onScreen, "nested canvas");

    // Moved under a world canvas with its own camera: the screen rectangle goes with it.
    auto* w = rb::RectTransform::Create(engine.scene(), "World");
    auto* wc = w->gameObject().AddComponent<rb::Canvas>();
    wc->SetRenderMode(rb::RenderMode::WorldSpace);
    wc->SetWorldCamera([] { return rb::Affine2{2, 0, 0, 2, 10, 20, 0}; });
    icon->gameObject().SetParent(&w->gameObject(), false);
    icon->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    EXPECT_EQ(icon->canvas(), wc);
    EXPECT_EQ(icon->rootCanvas(), wc);
    ExpectRect(icon->ScreenRect(), {10 - 100, 20 - 100, 200, 200}, "world canvas");

    // The nested canvas destroyed: the panel's rectangles fall back to the screen canvas.
    auto* other = Box("other", {0, 0}, {100, 100}, &panel->gameObject());
    EXPECT_EQ(other->canvas(), nested);
    rb::Destroy(nested);
    EXPECT_EQ(other->canvas(), canvas);
    Step();
    EXPECT_EQ(other->canvas(), canvas);
    ExpectRect(other->ScreenRect(), onScreen, "after the nested canvas went");
}

}  // namespace
