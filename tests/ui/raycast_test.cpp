// Pointer rays into the interface: order, targets, fade groups, masks, canvases, the UI switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"
#include "ui_fixture.h"

namespace {

using rb::Vec2;

class RaycastTest : public uitest::UiFixture {
protected:
    // A full-screen panel, two overlapping cards (B drawn over A), and a label on A that does not
    // catch rays.
    RaycastTest() {
        panel = ImageBox("panel", {0, 0}, {1080, 1920});
        a = ImageBox("A", {-100, 0}, {400, 400});
        label = Box("label", {0, 0}, {300, 100}, &a->gameObject())->gameObject().AddComponent<rb::Text>();
        label->SetRaycastTarget(false);
        b = ImageBox("B", {100, 0}, {400, 400});
    }
    std::vector<std::string> Hits(Vec2 canvasPoint) {
        results.clear();
        raycaster->Raycast(Px(canvasPoint), results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.gameObject->Name());
        return names;
    }
    using Names = std::vector<std::string>;

    rb::Image *panel, *a, *b;
    rb::Text* label;
    std::vector<rb::RaycastResult> results;
};

TEST_F(RaycastTest, TopMostFirstAndOnlyRayTargets) {
    EXPECT_EQ(Hits({0, 0}), (Names{"B", "A", "panel"}));  // the label on A is not a target
    EXPECT_EQ(Hits({-250, 0}), (Names{"A", "panel"}));
    EXPECT_EQ(Hits({0, 800}), (Names{"panel"}));
    EXPECT_EQ(Hits({600, 0}), (Names{}));  // off the canvas
    EXPECT_GT(results.capacity(), 0u);

    label->SetRaycastTarget(true);
    EXPECT_EQ(Hits({-200, 0}), (Names{"label", "A", "panel"}));
    b->SetEnabled(false);
    EXPECT_EQ(Hits({0, 0}), (Names{"label", "A", "panel"}));
    a->gameObject().SetActive(false);  // takes the label with it
    EXPECT_EQ(Hits({-100, 0}), (Names{"panel"}));
}

TEST_F(RaycastTest, FadeGroupsBlockRaysOnlyThroughBlocksRaycasts) {
    auto* group = b->gameObject().AddComponent<rb::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    EXPECT_EQ(Hits({200, 0}), (Names{"B", "panel"}));  // invisible and idle, but still in the way
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Hits({200, 0}), (Names{"panel"}));

    // A group on the panel switches rays off for the whole subtree, unless a child ignores it.
    auto* outer = panel->gameObject().AddComponent<rb::CanvasGroup>();
    outer->SetBlocksRaycasts(false);
    auto* child = ImageBox("child", {0, 500}, {100, 100}, &panel->gameObject());
    EXPECT_EQ(Hits({0, 500}), (Names{}));
    child->gameObject().AddComponent<rb::CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_EQ(Hits({0, 500}), (Names{"child"}));
}

TEST_F(RaycastTest, MasksClipRaysAndTransformsShapeThem) {
    auto* viewport = Box("viewport", {0, -600}, {400, 200});
    viewport->gameObject().AddComponent<rb::RectMask2D>();
    ImageBox("inside", {0, 0}, {100, 100}, &viewport->gameObject());
    ImageBox("outside", {300, 0}, {100, 100}, &viewport->gameObject());
    EXPECT_EQ(Hits({0, -600}), (Names{"inside", "panel"}));
    EXPECT_EQ(Hits({300, -600}), (Names{"panel"}));  // drawn outside the mask: not there

    auto* bar = ImageBox("bar", {0, 600}, {400, 40});
    bar->gameObject().SetLocalRotation(90);
    EXPECT_EQ(Hits({0, 780})[0], "bar");
    EXPECT_EQ(Hits({180, 600})[0], "panel");
    bar->gameObject().SetLocalScale({0, 0, 1});  // collapsed: hit nowhere
    EXPECT_EQ(Hits({0, 600})[0], "panel");
}

TEST_F(RaycastTest, EventSystemAsksCanvasesTopFirstAndIsTheUiSwitch) {
    auto* top = rb::RectTransform::Create(engine.scene(), "Top");
    auto* topCanvas = top->gameObject().AddComponent<rb::Canvas>();
    top->gameObject().AddComponent<rb::GraphicRaycaster>();
    topCanvas->SetSortingOrder(5);
    ImageBox("popup", {0, 0}, {200, 200}, &top->gameObject());
    // A world canvas is drawn under every screen canvas, whatever its order.
    auto* world = rb::RectTransform::Create(engine.scene(), "World");
    auto* worldCanvas = world->gameObject().AddComponent<rb::Canvas>();
    worldCanvas->SetRenderMode(rb::RenderMode::WorldSpace);
    worldCanvas->SetSortingOrder(99);
    world->gameObject().AddComponent<rb::GraphicRaycaster>();
    world->SetSizeDelta({540, 960});
    world->gameObject().SetPosition({270, 480, 0});  // no camera: world units are pixels
    ImageBox("hud", {0, 0}, {50, 50}, &world->gameObject());

    std::vector<rb::RaycastResult> all;
    events->RaycastAll(Px({0, 0}), all);
    std::vector<std::string> names;
    for (auto& r : all) names.push_back(r.gameObject->Name());
    EXPECT_EQ(names, (Names{"popup", "B", "A", "panel", "hud"}));

    topCanvas->SetSortingOrder(-1);
    all.clear();
    events->RaycastAll(Px({0, 0}), all);
    EXPECT_EQ(all.front().gameObject->Name(), "B");

    rb::Input::FeedPointerHover(Px({0, 0}));
    Step();
    EXPECT_TRUE(rb::EventSystem::IsPointerOverUI());
    eventSystemObject->SetActive(false);
    EXPECT_FALSE(rb::EventSystem::IsPointerOverUI());
    // The game's touch reader still asks the canvas's ray caster directly.
    EXPECT_EQ(Hits({0, 0}).size(), 3u);

    // A window switches the ray caster off: the interface ignores that canvas, a direct ask works.
    eventSystemObject->SetActive(true);
    raycaster->SetEnabled(false);
    all.clear();
    events->RaycastAll(Px({0, 0}), all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->Name(), "popup");
    EXPECT_EQ(all[1].gameObject->Name(), "hud");
    EXPECT_EQ(Hits({0, 0}).size(), 3u);
}

}  // namespace

// A ray that misses a mask skips what the mask holds; the hits after it must still carry the
// depths that drawing gives the same graphics.
TEST_F(RaycastTest, AMissedMaskLeavesTheDepthsOfLaterHitsAsDrawn) {
    auto* viewport = Box("viewport", {0, -600}, {400, 200});
    viewport->gameObject().AddComponent<rb::Image>();
    viewport->gameObject().AddComponent<rb::RectMask2D>();
    auto* row = Box("row", {0, 0}, {300, 100}, &viewport->gameObject());
    ImageBox("cell1", {-100, 0}, {80, 80}, &row->gameObject());
    ImageBox("cell2", {0, 0}, {80, 80}, &row->gameObject());
    ImageBox("cell3", {100, 0}, {80, 80}, &row->gameObject())->gameObject().SetActive(false);
    Box("bare", {0, 0}, {10, 10}, &row->gameObject());  // a rectangle without a picture
    auto* after = ImageBox("after", {0, 600}, {200, 200});

    std::vector<rb::UiDrawItem> drawn;
    rb::CollectDrawItems(*canvas, drawn);
    int drawnDepth = -1;
    for (const auto& d : drawn)
        if (d.graphic == after) drawnDepth = d.depth;
    ASSERT_GE(drawnDepth, 0);

    EXPECT_EQ(Hits({0, 600}), (Names{"after", "panel"}));
    EXPECT_EQ(results[0].depth, drawnDepth);
    // Inside the mask the cells are still found, the switched-off one is not.
    EXPECT_EQ(Hits({0, -600}), (Names{"cell2", "viewport", "panel"}));
    EXPECT_EQ(Hits({100, -600}), (Names{"viewport", "panel"}));
    // Just inside the mask's edges counts as inside, as before.
    EXPECT_EQ(Hits({-199.5f, -600})[0], "viewport");
    EXPECT_EQ(Hits({199.5f, -600})[0], "viewport");
}
