// Single tweens: values at times, delays, callbacks, loops, clocks, handles.
#include "tween/tween_fixture.h"

#include "platform/core/game_object.h"

namespace rb::test {
namespace {

// The three tweens share one object and one clock, so each sample checks several eases at once. At
// 0.25 InQuad gives 0.25 * 0.25 = 0.0625 of the way from 1 to 3; at 0.5 OutQuad gives 1 - 0.5 *
// 0.5 = 0.75, and 0.75 of 90 degrees is 67.5.
TEST_F(TweenTest, TransformShortcutsReachTheirValuesAtTheRightTimes) {
    GameObject* g = Make("g", {1, 2, 3});
    tw::Move(g, {5, 2, 3}, 1.0f).SetEase(Ease::Linear);
    tw::Scale(g, 3.0f, 1.0f).SetEase(Ease::InQuad);
    tw::Rotate(g, 90.0f, 1.0f).SetEase(Ease::OutQuad);
    Step(0.25f);
    EXPECT_FLOAT_EQ(g->position().x, 2.0f);
    EXPECT_FLOAT_EQ(g->localScale().x, 1 + 2 * 0.0625f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(g->position().x, 3.0f);
    EXPECT_FLOAT_EQ(g->localScale().z, 1.5f);
    EXPECT_FLOAT_EQ(g->rotation(), 67.5f);
    Step(0.5f);
    EXPECT_EQ(g->position(), (Vec3{5, 2, 3}));
    EXPECT_EQ(g->localScale(), (Vec3{3, 3, 3}));
    EXPECT_FLOAT_EQ(g->rotation(), 90.0f);
    // Finished tweens are removed without an explicit Kill, as auto-kill is left at its default
    // here.
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// MoveX and MoveY run on the same position in the same frame. If either wrote back a whole vector
// from its own start, it would undo the other's progress and one axis would still read 0.
TEST_F(TweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    GameObject* g = Make();
    tw::MoveX(g, 4.0f, 1.0f).SetEase(Ease::Linear);
    tw::MoveY(g, -2.0f, 1.0f).SetEase(Ease::Linear);
    tw::ScaleY(g, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(g->position(), (Vec3{2, -1, 0}));
    EXPECT_EQ(g->localScale(), (Vec3{1, 0.5f, 1}));
}

TEST_F(TweenTest, LocalMoveFollowsTheParentAndWorldMoveIgnoresIt) {
    GameObject* parent = Make("p", {10, 0, 0});
    GameObject* a = engine.scene().CreateObject("a", parent);
    GameObject* b = engine.scene().CreateObject("b", parent);
    tw::LocalMove(a, {1, 0, 0}, 1.0f);
    tw::Move(b, {1, 0, 0}, 1.0f);
    // The parent sits at x = 10, so a local target of 1 ends at world 11, while the world target
    // of 1 is reached whatever the parent adds.
    Step(1.0f);
    EXPECT_EQ(a->position(), (Vec3{11, 0, 0}));
    EXPECT_EQ(b->position(), (Vec3{1, 0, 0}));
}

TEST_F(TweenTest, ShortestRotationTurnsTheShortWayAndLandsOnTheGivenAngle) {
    struct Case { float from, to, atHalf; RotateMode mode; };
    const Case cases[] = {
        {350, 10, 0, RotateMode::Shortest},  // +20 through 0
        {10, 350, 0, RotateMode::Shortest},  // -20 through 0
        {200, 360, 280, RotateMode::Shortest},
        {90, 0, 45, RotateMode::Shortest},
        {0, 270, 135, RotateMode::Beyond360},  // the long way, as asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        GameObject* g = Make();
        g->SetLocalRotation(c.from);
        tw::LocalRotate(g, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        Step(0.5f);
        // The start may move by whole turns (so the end is exact): compare as angles.
        EXPECT_NEAR(DeltaAngle(c.atHalf, g->localRotation()), 0.0f, 1e-3f);
        Step(0.5f);
        // The end is compared as a plain number, not as an angle: going from 350 to 10 has to
        // finish on 10, and an equivalent 370 would fail.
        EXPECT_FLOAT_EQ(g->localRotation(), c.to);
    }
}

TEST_F(TweenTest, StartValuesAreReadAfterTheDelayAndRelativeAddsToThem) {
    GameObject* g = Make();
    Tween t = tw::Move(g, {2, 0, 0}, 1.0f).SetDelay(0.5f).SetRelative().SetEase(Ease::Linear);
    Step(0.25f);
    g->SetPosition({10, 0, 0});  // moved during the delay: the tween starts from here
    // This step uses up the delay exactly (0.25 + 0.25 = 0.5), so the tween stands at elapsed 0
    // and has not moved the object yet. The relative target then becomes 10 + 2 = 12, with 11
    // halfway; an absolute target would have pulled the object back to 2.
    Step(0.25f);
    EXPECT_EQ(g->position(), (Vec3{10, 0, 0}));
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 11.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 12.0f);
}

TEST_F(TweenTest, FromJumpsAtOnceAndPlaysBackToTheCurrentValue) {
    GameObject* g = Make("g", {3, 0, 0});
    // From swaps the roles: the given 0 becomes the start and the object's current scale of 1
    // becomes the end.
    tw::Scale(g, 0.0f, 1.0f).SetDelay(1.0f).SetEase(Ease::Linear).From();
    EXPECT_EQ(g->localScale(), (Vec3{0, 0, 0}));  // before any frame, delay or not
    Step(1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->localScale().x, 0.5f);
    Step(0.5f);
    EXPECT_EQ(g->localScale(), Vec3::One());
}

TEST_F(TweenTest, CallbacksFireInOrderAndOnceEach) {
    GameObject* g = Make();
    int updates = 0;
    tw::Move(g, {1, 0, 0}, 0.5f)
        .OnStart(Note("start"))
        .OnUpdate([&updates] { ++updates; })
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // The tween lasts two of these four frames, hence two updates. The two extra frames would
    // expose a callback that fires again after the kill.
    Step(0.25f, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case { LoopType type; float at[6]; };
    // A linear 0 -> 1 tween over 1 s, three loops, sampled every 0.5 s.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1}},
        {LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {LoopType::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameObject* g = Make();
        int completes = 0;
        tw::MoveX(g, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&completes] { ++completes; });
        // At a loop boundary the sample already belongs to the next loop: at 1 s Restart reads 0,
        // not 1. Only the last boundary, at 3 s, keeps the end value, because no loop follows it.
        for (float expected : c.at) {
            Step(0.5f);
            EXPECT_FLOAT_EQ(g->position().x, expected);
        }
        // OnComplete belongs to the whole run of loops, not to each pass.
        EXPECT_EQ(completes, 1);
        Step(0.5f);
        EXPECT_FLOAT_EQ(g->position().x, c.at[5]);  // killed at its end, stays there
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilCompletedByHand) {
    GameObject* g = Make();
    int completes = 0;
    Tween t = tw::MoveX(g, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&completes] { ++completes; });
    Step(0.5f, 7);  // 3.5 s: in the fourth loop, going back
    EXPECT_FLOAT_EQ(g->position().x, 0.5f);
    EXPECT_TRUE(t.IsPlaying());
    t.Complete();  // ends the loop it is in: a backward loop ends at the start
    EXPECT_FLOAT_EQ(g->position().x, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScaleAndGameTimeOnesFreeze) {
    GameObject* real = Make("real");
    GameObject* game = Make("game");
    // The default clock is taken when a tween is created, so switching it back below must not
    // affect the tween already made for this object. SetUpdate(true) picks real time for a single
    // tween whatever the default is.
    tweens.SetDefaultRealTime(true);
    tw::MoveX(real, 1.0f, 1.0f).SetEase(Ease::Linear);
    tweens.SetDefaultRealTime(false);
    Tween frozen = tw::MoveX(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    tw::MoveY(game, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    engine.SetTimeScale(0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(real->position().x, 0.5f);
    EXPECT_FLOAT_EQ(game->position().x, 0.0f);
    EXPECT_FLOAT_EQ(game->position().y, 0.5f);
    // A time scale of zero only starves the tween of time; it is not a pause, so it moves on once
    // the scale rises. Half a second at scale 0.5 then brings it to 0.25.
    EXPECT_TRUE(frozen.IsPlaying());
    engine.SetTimeScale(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(game->position().x, 0.25f);
    EXPECT_FLOAT_EQ(real->position().x, 1.0f);
}

TEST_F(TweenTest, PauseRestartGotoAndAutoKill) {
    GameObject* g = Make();
    // Without this the tween would be gone once it reaches its end, and the Goto and Restart calls
    // below would have nothing to act on.
    Tween t = tw::MoveX(g, 4.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.25f);
    t.Pause();
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.75f);
    EXPECT_FLOAT_EQ(g->position().x, 4.0f);
    EXPECT_TRUE(t.IsActive());  // finished, kept without auto-kill
    EXPECT_TRUE(t.IsComplete());
    // Goto and Restart write the value at once, with no frame in between. Goto leaves the finished
    // tween stopped at 0.5 s, while Restart sets it running again.
    t.Goto(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 2.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    EXPECT_FLOAT_EQ(g->position().x, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatTookItsSlot) {
    GameObject* g = Make();
    Tween old = tw::MoveX(g, 1.0f, 1.0f);
    old.Kill();
    Tween fresh = tw::MoveX(g, 5.0f, 1.0f).SetEase(Ease::Linear);
    // Each call through the old handle would leave a trace if it reached the new tween: a pause or
    // a delay would hold it at 0, and completing it would jump to 5. Reading 2.5 after half a
    // second rules them all out.
    old.Pause();
    old.SetId("stale").SetDelay(3);
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 2.5f);
    EXPECT_FALSE(tweens.IsTweening("stale"));
}

TEST_F(TweenTest, GenericToTweensEachValueTypeThroughItsAccessors) {
    GameObject* owner = Make();
    float f = 0;
    Vec2 v2{};
    Color c{0, 0, 0, 0};
    // The accessors capture locals by reference, so they must not be called after the test body
    // returns.
    tw::To(owner, [&f] { return f; }, [&f](float x) { f = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    tw::To(owner, [&v2] { return v2; }, [&v2](Vec2 x) { v2 = x; }, Vec2{2, -2}, 1.0f).SetEase(Ease::Linear);
    tw::To(owner, [&c] { return c; }, [&c](Color x) { c = x; }, Color{1, 1, 1, 1}, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(f, 5.0f);
    EXPECT_EQ(v2, (Vec2{1, -1}));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, DefaultEaseAppliesToNewTweens) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    tw::MoveX(a, 1.0f, 1.0f);  // OutQuad unless changed
    // The ease is fixed at creation: the first tween keeps OutQuad (0.75 at half time) although
    // the default changes before any frame runs, and only the second gets InQuad (0.25).
    tweens.SetDefaultEase(Ease::InQuad);
    tw::MoveX(b, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a->position().x, 0.75f);
    EXPECT_FLOAT_EQ(b->position().x, 0.25f);
}

}  // namespace

// Not on the fixture: each run needs an engine of its own.
TEST(TweenDeterminismTest, SameSeedGivesTheSameValuesAndAnotherSeedOtherShakes) {
    auto run = [](uint64_t seed) {
        Engine e(EngineSettings{.seed = seed});
        GameObject* g = e.scene().CreateObject("g");
        tw::ShakePosition(g, 1.0f, 2.0f, 20);
        tw::Move(g, {3, 1, 0}, 2.0f).SetEase(Ease::OutElastic).SetLoops(2, LoopType::Yoyo);
        std::vector<float> xs;
        // Ninety frames of 1/60 s cover 1.5 s, so the 2 s move is still in its first loop when
        // sampling ends.
        for (int i = 0; i < 90; ++i) {
            e.Step(1.0f / 60.0f);
            xs.push_back(g->position().x);
            xs.push_back(g->position().y);
        }
        return xs;
    };
    // Whole sample lists are compared with exact float equality, so even a rounding difference
    // between two runs of one seed fails.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace rb::test

namespace rb::test {
namespace {

TEST_F(TweenTest, RestartFromItsOwnOnCompleteKeepsItGoing) {
    GameObject* g = Make();
    int rounds = 0;
    Tween t;
    // The callback is built before the handle it needs has been assigned, so it captures the
    // variable's address and reads the handle when it fires. The variable therefore has to outlive
    // the tween's callbacks.
    Tween* self = &t;
    t = tw::MoveX(g, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([self, &rounds] {
        if (++rounds < 3) self->Restart();
    });
    // Each 0.5 s frame finishes one round. Rounds one and two restart the tween, so it is still
    // active here; the third lets it end, and the fourth frame shows that nothing starts it again.
    Step(0.5f, 2);
    EXPECT_TRUE(t.IsActive());
    Step(0.5f, 2);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ATargetThatDiesDuringTheDelayFreesItsSlotWithoutStarting) {
    GameObject* g = Make();
    tw::MoveX(g, 1.0f, 0.5f).SetDelay(10).OnStart(Note("start")).OnKill(Note("kill"));
    Destroy(g);
    Step(0.25f);  // destroyed at the end of this frame
    // The target was still there when this frame's tweens ran, so the slot is released one frame
    // later. Neither OnStart nor OnKill is called for it.
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Step(0.25f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace

TEST(TweenHandleLifetimeTest, AHandleOutlivesItsEngineHarmlessly) {
    Tween old;
    {
        // The inner scope destroys the engine while the handle declared outside it lives on.
        Engine first;
        old = tw::MoveX(first.scene().CreateObject("a"), 1.0f, 1.0f).SetId("x");
        EXPECT_TRUE(old.IsActive());
    }
    old.Kill();  // no engine, no system: nothing happens
    EXPECT_FALSE(old.IsActive());
    Engine second;
    GameObject* g = second.scene().CreateObject("b");
    Tween fresh = tw::MoveX(g, 2.0f, 1.0f).SetEase(Ease::Linear);  // likely the same slot
    old.Kill();
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    // Half of the way to 2 is 1. Had the old handle's Complete matched the new tween by slot
    // alone, the object would already stand at 2.
    second.Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);
}

}  // namespace rb::test
