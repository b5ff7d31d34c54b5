// A swarm of icons: when each appears, flies, fades and is parked, and the burst's offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "economy/icon_flight.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_system.h"
#include "pool/vesk_pool_game_object.h"

namespace rb::game {
namespace {

// Launches icon flights out of a pool, steps the engine by hand and checks position, alpha, active
// state and the pool's count at chosen moments. The fixture's SetUp makes a pool of ten icons and
// a parent for them, and a test then starts its flight while clock is still zero, so the times
// given to StepTo count from the launch. Those times must rise through a test, since the clock
// never runs back. The headless test builds its own engine, and the last test checks the scatter
// arithmetic without one.
class IconFlightTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 200.0f;  // fine steps: the timings are to a few ms
    void SetUp() override {
        icon.name = "Icon";
        icon.build = [](Scene& s) {
            GameObject* root = s.CreateObject("Icon");
            root->AddComponent<SpriteRenderer>();
            s.CreateObject("Glow", root);
            return root;
        };
        // The guard lives to the end of SetUp, so Template and Preload are set while the scene is
        // still under construction.
        Scene::Construction building(engine.scene());
        pool = engine.scene().CreateObject("Pool")->AddComponent<VeskPoolObject::VeskPoolGameObject>();
        pool->Template = &icon;
        pool->Preload = 10;
        parent = engine.scene().CreateObject("Icons");
        VisibilitySystem::Get().DrawList();  // a window draws: the icons are seen flying
    }
    void StepTo(float t) {
        // Stopping within half a step of t keeps rounding in the summed clock from adding or
        // losing a step. A t already reached steps nothing.
        while (clock + kDt * 0.5f < t) {
            engine.Step(kDt);
            clock += kDt;
        }
    }
    Engine engine;
    Template icon;
    VeskPoolObject::VeskPoolGameObject* pool = nullptr;
    GameObject* parent = nullptr;
    float clock = 0;
};

TEST_F(IconFlightTest, FiveIconsOverOnePointThreeSeconds) {
    const Vec3 from{1, 2, 5}, to{-3, 7, 5};
    // The result is 0.8 of the 1.3 s duration. It falls after the last icon lands at 0.16 + 0.84 =
    // 1.00, but before that icon is parked at 1.07.
    EXPECT_FLOAT_EQ(IconFlight::FlyIcon(from, to, &icon, parent, 5, 1.3f, 1.5f), 1.04f);
    // A copy of the pointers, so the checks below don't depend on what parking does to the
    // parent's child list.
    std::vector<GameObject*> icons(parent->children().begin(), parent->children().end());
    ASSERT_EQ(icons.size(), 5u);
    for (GameObject* i : icons) {
        EXPECT_EQ(i->position(), (Vec3{1, 2, 0})) << "at the start, on the z = 0 plane";
        EXPECT_FLOAT_EQ(i->GetComponent<SpriteRenderer>()->color().a, 0) << "not shown before its turn";
    }
    StepTo(0.025f);
    EXPECT_GT(icons[0]->GetComponent<SpriteRenderer>()->color().a, 0);
    EXPECT_FLOAT_EQ(icons[1]->GetComponent<SpriteRenderer>()->color().a, 0) << "the next one comes 0.04 s later";
    // Icon k flies from 0.04 k + 0.2 to 0.04 k + 0.84.
    StepTo(0.19f);
    EXPECT_EQ(icons[0]->position(), (Vec3{1, 2, 0}));
    StepTo(0.5f);
    EXPECT_NE(icons[0]->position(), (Vec3{1, 2, 0}));
    StepTo(0.86f);
    EXPECT_NEAR(icons[0]->position().x, -3, 1e-4f);
    EXPECT_NEAR(icons[0]->position().y, 7, 1e-4f);
    EXPECT_TRUE(icons[0]->activeSelf());
    // Icon 0 is parked at 0.91, the last one at 0.16 + 0.91 = 1.07.
    StepTo(0.93f);
    EXPECT_FALSE(icons[0]->activeSelf());
    EXPECT_TRUE(icons[4]->activeSelf());
    // At 0.93 the last icon is 0.77 s into its own run, just short of its fade at 0.79, so it must
    // still be fully opaque.
    EXPECT_FLOAT_EQ(icons[4]->GetComponent<SpriteRenderer>()->color().a, 1);
    StepTo(1.0f);
    EXPECT_LT(icons[4]->GetComponent<SpriteRenderer>()->color().a, 1) << "fading from 0.16 + 0.79";
    // 1.06 and 1.08 bracket the parking at 1.07 by two steps each way, which pins the moment
    // without relying on the exact frame.
    StepTo(1.06f);
    EXPECT_TRUE(icons[4]->activeSelf());
    StepTo(1.08f);
    EXPECT_FALSE(icons[4]->activeSelf());
    EXPECT_EQ(pool->Spawned(), 0);
}

// Nobody draws a headless run: the icons keep still, but each is parked exactly when a drawn one
// would be, so the pool and whatever waits on the flights see the same game.
TEST(IconFlightHeadlessTest, UndrawnIconsAreParkedWhenDrawnOnesWouldBe) {
    // The fixture can't serve here because its SetUp always calls DrawList. That call is the one
    // difference between the two passes.
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "undrawn");
        Engine engine;
        Template icon;
        icon.name = "Icon";
        icon.build = [](Scene& s) {
            GameObject* root = s.CreateObject("Icon");
            root->AddComponent<SpriteRenderer>();
            return root;
        };
        VeskPoolObject::VeskPoolGameObject* pool = nullptr;
        {
            Scene::Construction building(engine.scene());
            pool = engine.scene().CreateObject("Pool")->AddComponent<VeskPoolObject::VeskPoolGameObject>();
            pool->Template = &icon;
            pool->Preload = 5;
        }
        GameObject* parent = engine.scene().CreateObject("Icons");
        if (drawn) VisibilitySystem::Get().DrawList();
        IconFlight::FlyIcon({1, 2, 0}, {-3, 7, 0}, &icon, parent, 5, 1.3f, 1.5f);
        std::vector<GameObject*> icons(parent->children().begin(), parent->children().end());
        ASSERT_EQ(icons.size(), 5u);
        float clock = 0;
        auto stepTo = [&](float t) {
            for (; clock + 0.0025f < t; clock += 0.005f) engine.Step(0.005f);
        };
        stepTo(0.5f);
        // At 0.5 s icon 0 is inside its flight from 0.2 to 0.84, so it is still at the start only
        // if nobody draws it.
        EXPECT_EQ(icons[0]->position() == (Vec3{1, 2, 0}), !drawn) << "only a drawn icon moves";
        stepTo(1.06f);
        EXPECT_TRUE(icons[4]->activeSelf());
        // Icons 0 to 3 were parked at 0.91, 0.95, 0.99 and 1.03, which leaves just the last one
        // out of the pool.
        EXPECT_EQ(pool->Spawned(), 1);
        stepTo(1.08f);
        EXPECT_FALSE(icons[4]->activeSelf());
        EXPECT_EQ(pool->Spawned(), 0);
    }
}

TEST_F(IconFlightTest, NoIconsStillGivesTheFlightTime) {
    // A count of zero or below takes nothing from the pool, yet the time is still 0.8 of the
    // duration: 1.3 gives 1.04 and 2.0 gives 1.6.
    EXPECT_FLOAT_EQ(IconFlight::FlyIcon({}, {1, 1, 0}, &icon, parent, 0, 1.3f), 1.04f);
    EXPECT_FLOAT_EQ(IconFlight::FlyIcon({}, {1, 1, 0}, &icon, parent, -3, 2.0f), 1.6f);
    EXPECT_EQ(pool->Spawned(), 0);
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(IconFlightTest, PulseStepsUseTheDefaultEaseAndTheImageMayLieDeeper) {
    // An icon whose picture is two levels down.
    Template deep;
    deep.name = "Deep";
    deep.build = [](Scene& s) {
        GameObject* root = s.CreateObject("Deep");
        GameObject* holder = s.CreateObject("Holder", root);
        s.CreateObject("Picture", holder)->AddComponent<SpriteRenderer>();
        return root;
    };
    {
        Scene::Construction building(engine.scene());
        auto* deepPool = engine.scene().CreateObject("DeepPool")->AddComponent<VeskPoolObject::VeskPoolGameObject>();
        deepPool->Template = &deep;
        deepPool->Preload = 2;
    }
    // This step is not added to clock, which therefore still reads zero when the flight starts.
    engine.Step(kDt);
    const float T = IconFlight::FlyIcon({}, {0, 5, 0}, &deep, parent, 1, 1.3f, 1.5f);
    ASSERT_EQ(parent->children().size(), 1u);
    GameObject* one = parent->children().front();
    auto* picture = one->children().front()->children().front()->GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    StepTo(0.1f);
    EXPECT_GT(picture->color().a, 0) << "the picture below the first child fades in";
    // Halfway through the first step of the pulse: in-quad over the whole puts it at
    // t = T * sqrt(0.15); the step itself eased with the default ease, not straight.
    const float t = T * std::sqrt(0.15f);
    StepTo(t);
    // Worked from clock rather than t, because StepTo stops on a whole step: t is about 0.403 and
    // clock about 0.405. In-quad turns clock into clock * clock / T of pulse time, and the first
    // step lasts 0.3 T = 0.312 s, so progress comes to about 0.506.
    const float progress = std::clamp((clock * clock / T) / (0.3f * T), 0.0f, 1.0f);
    const float want = 0.85f + (1.5f - 0.85f) * EvaluateEase(TweenSystem::Get().defaultEase(), progress);
    EXPECT_NEAR(one->localScale().x, want, 2e-3f);
    // Guards the check above: if the default ease were close to a straight line here, a pulse that
    // ignored it would pass too.
    EXPECT_GT(std::fabs(want - (0.85f + (1.5f - 0.85f) * progress)), 0.02f) << "the default ease is not straight";
}

TEST(IconScatterTest, TheBurstNeverEndsNearTheCentreLines) {
    struct Case {
        Vec2 draw, offset;
    };
    // A draw inside the bounds is pushed outwards by the whole bound, not clamped to it: x 0.1
    // becomes 0.1 + 0.35 = 0.45, and y -0.5 becomes -0.5 - 0.75 = -1.25. The bounds for y are
    // uneven, 0.15 on the positive side and 0.75 on the negative. A draw on or beyond its bound is
    // left alone.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0.45f, 0.25f}},
        {{-0.2f, -0.5f}, {-0.55f, -1.25f}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}},
        {{0, 0}, {-0.35f, -0.75f}},   // zero counts as the negative side
        {{0.35f, 0.15f}, {0.35f, 0.15f}},  // the bounds themselves stay
        {{-0.35f, -0.75f}, {-0.35f, -0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.draw.x << ", " << c.draw.y);
        const Vec2 got = IconFlight::ScatterOffset(c.draw);
        EXPECT_NEAR(got.x, c.offset.x, 1e-6f);
        EXPECT_NEAR(got.y, c.offset.y, 1e-6f);
    }
}

}  // namespace
}  // namespace rb::game
