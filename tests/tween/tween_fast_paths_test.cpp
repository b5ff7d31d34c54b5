// The two short cuts of the tween runtime behave exactly like the full walks they skip:
//  - a sequence resting between entries (a finished nested tween behind the playhead, a callback
//    ahead) only moves its playhead, yet still sees everything that can change in that stretch;
//  - kills and IsTweening by an object or id that nothing animates answer at once, and the
//    book-keeping behind that follows targets, ids and freed tweens.
#include "tween/tween_fixture.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rb::test {
namespace {

class QuietSequenceTest : public TweenTest {
protected:
    // A spawn-timer-like sequence: a short scale at the start, then rests broken by callbacks.
    Sequence Timer(GameObject* g) {
        return tw::NewSequence()
            .Append(tw::ScaleX(g, 2.0f, 0.25f).SetEase(Ease::Linear))
            .AppendInterval(0.75f)
            .AppendCallback(At("ring"))
            .InsertCallback(0.5f, At("half"))
            .OnKill(At("killed"));
    }
    // Records "text@frame".
    TweenCallback At(const char* text) {
        return [this, text] { events.push_back(std::string(text) + "@" + std::to_string(frame)); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            Step(0.125f);
        }
    }
    int frame = 0;
};

TEST_F(QuietSequenceTest, CallbacksAfterARestFireInTheFrameThatReachesThem) {
    GameObject* g = Make();
    Sequence s = Timer(g);
    for (int i = 1; i <= 7; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(s.Elapsed(), 0.125f * static_cast<float>(i));
    }
    Frames(1);
    EXPECT_FLOAT_EQ(g->localScale().x, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"half@4", "ring@8", "killed@8"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(QuietSequenceTest, AFinishedNestedTweenIsNotReappliedDuringTheRest) {
    GameObject* g = Make();
    Timer(g);
    Frames(2);
    EXPECT_FLOAT_EQ(g->localScale().x, 2.0f);
    g->SetLocalScale({5, 1, 1});  // the game takes the property over
    Frames(5);
    EXPECT_FLOAT_EQ(g->localScale().x, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"half@4"}));
}

// Everything that can happen to a resting sequence, each from the middle of a rest (0.375 s,
// called frame 0 here), and what its callbacks do over the next five frames.
TEST_F(QuietSequenceTest, ARestingSequenceStillSeesWhatHappensToIt) {
    struct Case {
        const char* what;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing", {"half@1", "ring@5", "killed@5"}},
        {"update callback added",
         {"half@1", "update@1", "update@2", "update@3", "update@4", "ring@5", "update@5", "killed@5"}},
        {"target destroyed", {"half@1"}},  // destroyed at the end of frame 1, dropped in frame 2
        {"killed", {"killed@0"}},
        {"restarted", {"half@4"}},
        {"sent on", {"half@0", "ring@1", "killed@1"}},
        {"eased", {"half@3", "ring@5", "killed@5"}},  // InQuad: the playhead lags behind the clock
        {"paused", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        GameObject* owner = Make("owner");
        GameObject* g = Make();
        Sequence s = Timer(g).SetTarget(owner);
        Frames(3);  // the scale is done, the rest has begun
        frame = 0;
        const std::string what = c.what;
        if (what == "update callback added") s.OnUpdate(At("update"));
        if (what == "target destroyed") engine.scene().Destroy(owner);
        if (what == "killed") s.Kill();
        if (what == "restarted") s.Restart();
        if (what == "sent on") s.Goto(0.875f, true);
        if (what == "eased") s.SetEase(Ease::InQuad);
        if (what == "paused") s.Pause();
        if (what == "restarted") {
            EXPECT_FLOAT_EQ(g->localScale().x, 1.0f);  // the scale rewound
        }
        Frames(5);
        EXPECT_FLOAT_EQ(g->localScale().x, 2.0f);
        EXPECT_EQ(events, c.expected);
        if (what == "paused") {
            EXPECT_FLOAT_EQ(s.Elapsed(), 0.375f);
        }
        tw::KillAll();
    }
}

TEST_F(QuietSequenceTest, ANestedTweenStillPlayingKeepsTheSequenceWalking) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    tw::NewSequence()
        .Append(tw::MoveX(a, 1.0f, 0.25f).SetEase(Ease::Linear))
        .Insert(0.0f, tw::MoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"));
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->position().x, 1.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        Step(0.25f);
        EXPECT_FLOAT_EQ(b->position().x, 0.25f + 0.25f * static_cast<float>(frame));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"end"}));
}

class FilterIndexTest : public TweenTest {};

TEST_F(FilterIndexTest, ATweenGivenAnotherTargetIsFoundByTheNewOneOnly) {
    GameObject* first = Make("first");
    GameObject* second = Make("second");
    GameObject* moved = Make("moved");
    tw::MoveX(moved, 1.0f, 1.0f).SetTarget(first).SetTarget(second);
    EXPECT_FALSE(tweens.IsTweening(first));
    EXPECT_EQ(tw::Kill(first), 0);
    EXPECT_TRUE(tweens.IsTweening(second));
    EXPECT_TRUE(tweens.IsTweening(moved));  // the object it writes still counts
    EXPECT_EQ(tw::Kill(second), 1);
    EXPECT_FALSE(tweens.IsTweening(moved));
}

TEST_F(FilterIndexTest, ObjectsThatShareABucketAreStillToldApart) {
    GameObject* busy = Make("busy");
    tw::MoveX(busy, 1.0f, 1.0f);
    // Make objects until one lands in the same bucket of the runtime's table as `busy`.
    GameObject* twin = nullptr;
    for (int i = 0; i < 5000 && !twin; ++i) {
        GameObject* g = Make("filler");
        if (g->GetHandle().index % 1024 == busy->GetHandle().index % 1024) twin = g;
    }
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(tweens.IsTweening(twin));
    EXPECT_EQ(tw::Kill(twin), 0);
    EXPECT_TRUE(tweens.IsTweening(busy));
    tw::ScaleX(twin, 2.0f, 1.0f);
    EXPECT_EQ(tw::Kill(busy), 1);
    EXPECT_TRUE(tweens.IsTweening(twin));
}

TEST_F(FilterIndexTest, FreedTweensAndRenamedIdsLeaveNothingBehind) {
    GameObject* g = Make();
    tw::MoveX(g, 1.0f, 0.25f).SetId("old").SetId("new");
    EXPECT_EQ(tweens.Kill("old"), 0);
    EXPECT_EQ(tweens.PlayingCount("new"), 1);
    Step(0.25f, 2);  // finished and freed
    EXPECT_FALSE(tweens.IsTweening(g));
    EXPECT_EQ(tweens.PlayingCount("new"), 0);
    // Again on the same object and id, many times over: the counts go up and down in step.
    for (int round = 0; round < 3; ++round) {
        tw::NewSequence().AppendInterval(0.125f).Append(tw::ScaleX(g, 2.0f, 0.125f)).SetId("new");
        EXPECT_TRUE(tweens.IsTweening(g));
        EXPECT_EQ(tweens.PlayingCount("new"), 1);
        Step(0.25f, 2);
        EXPECT_FALSE(tweens.IsTweening(g));
        EXPECT_EQ(tweens.Kill("new"), 0);
    }
    // An empty id still means "every tween without an id", as before.
    tw::MoveX(g, 2.0f, 1.0f);
    EXPECT_EQ(tweens.Kill(TweenId("")), 1);
}

}  // namespace
}  // namespace rb::test
