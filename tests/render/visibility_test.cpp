// Renderer visibility: bounds against the main camera's view, and who is told when it flips.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render_fixture.h"

namespace rb::test {
namespace {

using RenderVisibilityTest = RenderTest;

TEST_F(RenderVisibilityTest, CrossingEachViewEdgeShowsOnceAndHidesOnce) {
    // The view is x in (-5.4, 5.4), y in (-9.6, 9.6); a 1 x 1 sprite starts just outside one edge
    // and moves straight through the view and out of the far side.
    struct Case {
        const char* edge;
        Vec3 start;
        Vec2 velocity;  // world units per frame
        int framesToEnter;  // frames until its box first overlaps the view
    };
    const Case cases[] = {
        {"right", {6.6f, 0, 0}, {-0.25f, 0}, 3},  // enters once x - 0.5 < 5.4, at x = 5.85
        {"left", {-6.6f, 3, 0}, {0.25f, 0}, 3},
        {"top", {1, 10.8f, 0}, {0, -0.25f}, 3},
        {"bottom", {-2, -10.8f, 0}, {0, 0.25f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        GameObject* g = MakeSprite(c.start);
        auto* probe = g->GetComponent<VisibilityProbe>();
        auto* sprite = g->GetComponent<SpriteRenderer>();
        int enteredAt = -1, leftAt = -1;
        for (int frame = 1; frame <= 100; ++frame) {
            g->SetPosition(g->position() + Vec3{c.velocity});
            Step();
            if (probe->shown == 1 && enteredAt < 0) enteredAt = frame;
            if (probe->hidden == 1 && leftAt < 0) leftAt = frame;
            EXPECT_EQ(sprite->isVisible(), probe->shown > probe->hidden);
        }
        EXPECT_EQ(probe->shown, 1);
        EXPECT_EQ(probe->hidden, 1);
        EXPECT_EQ(enteredAt, c.framesToEnter);
        EXPECT_GT(leftAt, enteredAt);
        Destroy(g);
        Step();
    }
}

TEST_F(RenderVisibilityTest, ARendererStartsInvisibleAndIsToldOnTheFirstVisibilityStage) {
    GameObject* g = MakeSprite({0, 0, 0});
    auto* probe = g->GetComponent<VisibilityProbe>();
    EXPECT_FALSE(g->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_EQ(probe->shown, 0);
    Step();
    EXPECT_EQ(probe->shown, 1);
    Step(10);
    EXPECT_EQ(probe->shown, 1);
    EXPECT_EQ(probe->hidden, 0);
}

TEST_F(RenderVisibilityTest, DisablingAVisibleRendererOrItsObjectHidesAtOnceAndOnlyOnce) {
    GameObject* a = MakeSprite({0, 0, 0});
    GameObject* b = MakeSprite({1, 1, 0});
    Step();
    auto* pa = a->GetComponent<VisibilityProbe>();
    auto* pb = b->GetComponent<VisibilityProbe>();
    ASSERT_EQ(pa->shown, 1);

    a->GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(pa->hidden, 1);  // inside the disable, not at the next stage
    Step(3);
    EXPECT_EQ(pa->hidden, 1);
    EXPECT_EQ(pa->shown, 1);
    a->GetComponent<SpriteRenderer>()->SetEnabled(true);
    Step();
    EXPECT_EQ(pa->shown, 2);

    b->SetActive(false);  // the probe itself is disabled by now, and still hears it
    EXPECT_EQ(pb->hidden, 1);
    Step(3);
    EXPECT_EQ(pb->hidden, 1);
    b->SetActive(true);
    Step();
    EXPECT_EQ(pb->shown, 2);

    // A disabled renderer that was never visible says nothing.
    GameObject* far = MakeSprite({50, 0, 0});
    Step();
    far->SetActive(false);
    EXPECT_EQ(far->GetComponent<VisibilityProbe>()->hidden, 0);
}

TEST_F(RenderVisibilityTest, AnObjectWithTwoRenderersIsToldForTheFirstShownAndTheLastHidden) {
    GameObject* g = MakeSprite({0, 0, 0});
    auto* second = g->AddComponent<ShapeRenderer>();
    second->SetRegularPolygon(0.5f, 8);
    auto* probe = g->GetComponent<VisibilityProbe>();
    Step();
    EXPECT_EQ(probe->shown, 1);
    EXPECT_TRUE(second->isVisible());
    g->GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(probe->hidden, 0);
    second->SetEnabled(false);
    EXPECT_EQ(probe->hidden, 1);
}

TEST_F(RenderVisibilityTest, WithoutAMainCameraNothingIsVisible) {
    GameObject* g = MakeSprite({0, 0, 0});
    Step();
    auto* probe = g->GetComponent<VisibilityProbe>();
    ASSERT_EQ(probe->shown, 1);
    Destroy(cameraObject);
    Step();  // the camera is deleted at the end of this frame
    Step();
    EXPECT_EQ(probe->hidden, 1);
    EXPECT_FALSE(g->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_TRUE(VisibilitySystem::Get().DrawList().empty());
}

TEST_F(RenderVisibilityTest, MarginGrowsTheViewOnEverySide) {
    GameObject* g = MakeSprite({6.2f, 0, 0});  // box from 5.7: outside by 0.3
    Step();
    EXPECT_FALSE(g->GetComponent<SpriteRenderer>()->isVisible());
    VisibilitySystem::Get().SetMargin(0.5f);
    Step();
    EXPECT_TRUE(g->GetComponent<SpriteRenderer>()->isVisible());
}

TEST_F(RenderVisibilityTest, BoundsFollowPivotScaleRotationAndParent) {
    GameObject* parent = scene.CreateObject("parent");
    parent->SetPosition({2, 3, 0});
    parent->SetLocalScale({2, 2, 1});
    GameObject* g = scene.CreateObject("beam", parent);
    auto* sprite = g->AddComponent<SpriteRenderer>(Sprites::Id("beam"), Vec2{0.5f, 4});
    sprite->SetPivot({0.5f, 0});  // grows upwards from its base
    Bounds2 b = sprite->bounds();
    EXPECT_NEAR(b.min.x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(b.min.y, 3.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 11.0f, 1e-5f);

    g->SetLocalRotation(90);  // now points along -x
    b = sprite->bounds();
    EXPECT_NEAR(b.min.x, -6.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.min.y, 2.5f, 1e-4f);
    EXPECT_NEAR(b.max.y, 3.5f, 1e-4f);

    parent->SetPosition({0, 0, 0});  // a parent's move reaches the child's cached bounds
    EXPECT_NEAR(sprite->bounds().min.x, -8.0f, 1e-4f);
    sprite->SetSize({0.5f, 1});
    EXPECT_NEAR(sprite->bounds().min.x, -2.0f, 1e-4f);
}

// The box around a turned, scaled, mirrored local box: what transforming all four corners gives,
// for matrices of every sign, including a zero axis.
TEST(BoundsTransformTest, EqualsTheBoxAroundAllFourCorners) {
    Random rng(11);
    const float scales[] = {0.0f, 1e-3f, 1.0f, -2.5f, 400.0f};
    for (int trial = 0; trial < 2000; ++trial) {
        const float sx = scales[trial % 5], sy = scales[(trial / 5) % 5];
        const Affine2 m = Affine2::FromTRS({rng.Range(-50.0f, 50.0f), rng.Range(-50.0f, 50.0f), 0},
                                           rng.Range(-360.0f, 360.0f), {sx, sy, 1});
        const Vec2 lo{rng.Range(-3.0f, 0.0f), rng.Range(-3.0f, 1.0f)};
        const Vec2 hi{lo.x + rng.Range(0.0f, 4.0f), lo.y + rng.Range(0.0f, 4.0f)};
        Bounds2 want{m.Apply(Vec3{lo}).xy(), m.Apply(Vec3{lo}).xy()};
        for (Vec2 c : {Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) {
            const Vec2 p = m.Apply(Vec3{c}).xy();
            want.min = {std::min(want.min.x, p.x), std::min(want.min.y, p.y)};
            want.max = {std::max(want.max.x, p.x), std::max(want.max.y, p.y)};
        }
        const Bounds2 got = Bounds2::Transformed(m, lo, hi);
        ASSERT_EQ(got.min.x, want.min.x) << trial;
        ASSERT_EQ(got.min.y, want.min.y) << trial;
        ASSERT_EQ(got.max.x, want.max.x) << trial;
        ASSERT_EQ(got.max.y, want.max.y) << trial;
    }
}

TEST_F(RenderVisibilityTest, OnlyRenderersInPlayAreListed) {
    VisibilitySystem& vis = VisibilitySystem::Get();
    const std::size_t base = vis.rendererCount();
    std::vector<GameObject*> objs;
    for (int i = 0; i < 5; ++i) objs.push_back(MakeSprite({static_cast<float>(i), 0, 0}));
    EXPECT_EQ(vis.rendererCount(), base + 5);
    objs[1]->SetActive(false);
    objs[3]->GetComponent<SpriteRenderer>()->SetEnabled(false);
    EXPECT_EQ(vis.rendererCount(), base + 3);
    Destroy(objs[4]);
    Step();
    EXPECT_EQ(vis.rendererCount(), base + 2);
    EXPECT_EQ(vis.DrawList().size(), 2u);
}

// A handler that parks its root when the object leaves the screen, as the pooled meteors do.
class ParkRootWhenHidden : public Component {
public:
    void OnBecameInvisible() override {
        ++hidden;
        if (gameObject().activeInHierarchy() && gameObject().parent()) gameObject().parent()->SetActive(false);
    }
    int hidden = 0;
};

TEST_F(RenderVisibilityTest, HandlersMayDeactivateObjectsDuringTheWalk) {
    std::vector<GameObject*> roots;
    std::vector<ParkRootWhenHidden*> parkers;
    for (int i = 0; i < 6; ++i) {
        GameObject* root = scene.CreateObject("root");
        root->SetPosition({static_cast<float>(i) - 3, 0, 0});
        GameObject* rock = scene.CreateObject("rock", root);
        rock->AddComponent<SpriteRenderer>(Sprites::Id("rock"));
        parkers.push_back(rock->AddComponent<ParkRootWhenHidden>());
        roots.push_back(root);
    }
    Step();
    for (GameObject* r : roots) r->SetPosition(r->position() + Vec3{100, 0, 0});
    Step();  // all six leave in the same walk, and each parks its root from its handler
    for (std::size_t i = 0; i < roots.size(); ++i) {
        EXPECT_FALSE(roots[i]->activeSelf());
        EXPECT_EQ(parkers[i]->hidden, 1);
    }
    for (GameObject* r : roots) {
        r->SetPosition({0, 0, 0});
        r->SetActive(true);
    }
    Step();
    EXPECT_EQ(VisibilitySystem::Get().DrawList().size(), 6u);
}

// Switches other objects off, and spawns two new sprites, when its own object leaves the screen.
class SwitchOthersOffWhenHidden : public Component {
public:
    void OnBecameInvisible() override {
        for (GameObject* g : others) g->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            GameObject* g = gameObject().scene().CreateObject("spawned");
            g->AddComponent<SpriteRenderer>(Sprites::Id("square"));
        }
    }
    std::vector<GameObject*> others;
};

TEST_F(RenderVisibilityTest, RenderersLeavingOrJoiningMidWalkDoNotMakeOthersMissTheirTest) {
    // Listed in this order: five that stay on screen, the trigger, five that leave with it.
    std::vector<GameObject*> before, after;
    for (int i = 0; i < 5; ++i) before.push_back(MakeSprite({static_cast<float>(i) - 2, 0, 0}));
    GameObject* trigger = MakeSprite({0, 5, 0});
    auto* switcher = trigger->AddComponent<SwitchOthersOffWhenHidden>();
    switcher->others = before;
    for (int i = 0; i < 5; ++i) after.push_back(MakeSprite({static_cast<float>(i) - 2, -5, 0}));
    Step();
    trigger->SetPosition({50, 0, 0});
    for (GameObject* g : after) g->SetPosition({-50, 0, 0});
    Step();
    for (GameObject* g : before) EXPECT_EQ(g->GetComponent<VisibilityProbe>()->hidden, 1);
    for (GameObject* g : after) {
        EXPECT_FALSE(g->GetComponent<SpriteRenderer>()->isVisible()) << "tested in the same frame";
        EXPECT_EQ(g->GetComponent<VisibilityProbe>()->hidden, 1);
    }
}

// Adds a visibility listener to another object from its own handler: that object is asked in the
// very walk that made it listen, as it would be had it listened from the start.
class StartListeningWhenShown : public Component {
public:
    void OnBecameVisible() override { probe = other->AddComponent<VisibilityProbe>(); }
    GameObject* other = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(RenderVisibilityTest, RenderersWhoseObjectStartsListeningLaterAreTestedFromThen) {
    // Nobody draws here, so a renderer whose object has no listener is not tested at all.
    GameObject* quiet = scene.CreateObject("quiet");
    auto* quietSprite = quiet->AddComponent<SpriteRenderer>(Sprites::Id("square"));
    Step(3);
    EXPECT_FALSE(quietSprite->isVisible());
    auto* probe = quiet->AddComponent<VisibilityProbe>();  // listens from now on
    Step();
    EXPECT_TRUE(quietSprite->isVisible());
    EXPECT_EQ(probe->shown, 1);
    scene.Destroy(probe);
    Step();
    quiet->SetPosition({100, 0, 0});  // no listener left: nobody is told, nothing is tested
    Step();
    EXPECT_TRUE(quietSprite->isVisible());

    // Listening that starts inside the walk: the object listed after the one whose handler
    // added the listener is tested in that same walk.
    GameObject* first = scene.CreateObject("first");
    first->AddComponent<SpriteRenderer>(Sprites::Id("square"));
    auto* starter = first->AddComponent<StartListeningWhenShown>();
    GameObject* second = scene.CreateObject("second");
    auto* secondSprite = second->AddComponent<SpriteRenderer>(Sprites::Id("square"));
    starter->other = second;
    Step();
    ASSERT_NE(starter->probe, nullptr);
    EXPECT_TRUE(secondSprite->isVisible());
    EXPECT_EQ(starter->probe->shown, 1);
}

TEST_F(RenderVisibilityTest, DrawListIsBackToFrontBySortingThenDepth) {
    auto make = [&](int layer, int order, float z) {
        GameObject* g = MakeSprite({0, 0, z});
        auto* r = g->GetComponent<SpriteRenderer>();
        r->SetSortingLayer(layer);
        r->SetSortingOrder(order);
        return r;
    };
    Renderer* front = make(1, 0, 0);
    Renderer* farther = make(0, 5, 3);
    Renderer* nearer = make(0, 5, 1);
    Renderer* back = make(0, -2, 0);
    Renderer* tieA = make(0, 5, 1);
    Step();
    const auto& list = VisibilitySystem::Get().DrawList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], back);
    EXPECT_EQ(list[1], farther);
    EXPECT_EQ(list[2], nearer);
    EXPECT_EQ(list[3], tieA);  // same keys: the earlier-listed one first
    EXPECT_EQ(list[4], front);
}

}  // namespace
}  // namespace rb::test
