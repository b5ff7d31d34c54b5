// Sequences: where Append, Join, Insert and intervals put things, callbacks at the right times
// (also across a big step), loops, the sequence's own ease, nesting, kill and complete.
#include "tween/tween_fixture.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace rb::test {
namespace {

// Adds a clock to the tween fixture, so that a test can check when something fired as well as in
// which order. The clock is right only if time moves through Advance; stepping the engine directly
// would leave it behind.
class SequenceTest : public TweenTest {
protected:
    // Records "text@time" with the time of the frame in which it fired.
    TweenCallback At(const char* text) {
        // The clock is read when the callback fires, not when it is made. Only the text pointer is
        // kept, so pass a literal.
        return [this, text] { events.push_back(std::string(text) + "@" + std::to_string(now)); };
    }
    void Advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Moved before the step, so a callback fired inside the step sees the time at the end
            // of its frame.
            now += dt;
            engine.Step(dt);
        }
    }
    // A timeline using every way of placing things; times after the final PrependInterval are
    // noted on each line.
    Sequence Build(GameObject* a, GameObject* b) {
        // Append and AppendInterval move the end of the timeline; Join starts where the last
        // placed item starts. That is why the joined callback lands on the inserted tween at 0.25
        // and not on the interval. PrependInterval then shifts all of it by 0.5, and the length
        // becomes 1 + 0.5 + 0.5 = 2.
        return tw::NewSequence()
            .AppendCallback(Note("begin"))                                        // 0.5
            .Append(tw::MoveX(a, 1.0f, 1.0f).SetEase(Ease::Linear)
                        .OnStart(Note("a start")).OnComplete(Note("a done")))    // 0.5 .. 1.5
            .Join(tw::MoveY(a, 1.0f, 0.5f).OnComplete(Note("join done")))       // 0.5 .. 1.0
            .AppendInterval(0.5f)                                                 // ends at 2.0
            .AppendCallback(Note("after interval"))                               // 2.0
            .Insert(0.25f, tw::ScaleX(b, 0.0f, 0.5f).OnStart(Note("insert start")))  // 0.75 .. 1.25
            .JoinCallback(Note("join callback"))                                  // 0.75
            .InsertCallback(1.0f, Note("insert callback"))                        // 1.5
            .PrependInterval(0.5f)
            .OnComplete(Note("seq done"));
    }
    float now = 0;
};

TEST_F(SequenceTest, PlacementAndCallbackTimesInSmallSteps) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Sequence s = Build(a, b);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    std::vector<std::pair<float, std::size_t>> marks;  // (time, events so far)
    // 20 frames of 0.125 s run to 2.5 s, past the end. 0.125 is exact in binary, so the clock has
    // no rounding error and can be compared with ==.
    for (int i = 0; i < 20; ++i) {
        Advance(0.125f);
        marks.emplace_back(now, events.size());
        if (now == 1.0f) {
            EXPECT_FLOAT_EQ(a->position().x, 0.5f);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "a start", "insert start", "join callback", "join done",
                                                "a done", "insert callback", "after interval", "seq done"}));
    // How many events had fired by the end of the frame at t. The time must be a multiple of 0.125
    // up to 2.5, because the search result is used without a check for "not found".
    auto firedBy = [&](float t) {
        return std::find_if(marks.begin(), marks.end(), [t](auto& m) { return m.first == t; })->second;
    };
    EXPECT_EQ(firedBy(0.375f), 0u);  // nothing before 0.5
    // "begin" and "a start" share the time 0.5 and so the same frame.
    EXPECT_EQ(firedBy(0.5f), 2u);
    EXPECT_EQ(firedBy(0.625f), 2u);
    EXPECT_EQ(firedBy(0.75f), 4u);
    EXPECT_EQ(firedBy(1.0f), 5u);
    EXPECT_EQ(firedBy(1.375f), 5u);
    EXPECT_EQ(firedBy(1.5f), 7u);
    EXPECT_EQ(firedBy(1.875f), 7u);
    // The last callback and the completion of the sequence both fall on 2.0.
    EXPECT_EQ(firedBy(2.0f), 9u);
    EXPECT_EQ(a->position(), (Vec3{1, 1, 0}));
    EXPECT_FLOAT_EQ(b->localScale().x, 0.0f);
}

TEST_F(SequenceTest, OneBigStepFiresEverythingOnceInTimelineOrder) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Build(a, b);
    // One frame covers the whole 2 s timeline and more. "a done" at 1.5 now comes before "join
    // done" at 1.0, unlike in small steps.
    Advance(5.0f);
    // Entries are walked by start time: a nested tween that starts earlier finishes (and fires
    // its OnComplete) before anything that starts later is touched.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "a start", "a done", "join done", "insert start",
                                                "join callback", "insert callback", "after interval", "seq done"}));
    EXPECT_EQ(a->position(), (Vec3{1, 1, 0}));
    EXPECT_FLOAT_EQ(b->localScale().x, 0.0f);
    // More time after the end must not fire anything again.
    Advance(1.0f);
    EXPECT_EQ(events.size(), 9u);
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenThePlayheadReachesThem) {
    GameObject* window = Make("window");
    window->SetLocalScale({0.85f, 0.85f, 1});
    tw::NewSequence()
        .Append(tw::Scale(window, 1.07f, 0.25f))
        .Append(tw::Scale(window, 1.0f, 0.15f))
        .AppendInterval(0.3f)
        .AppendCallback(At("input on"));
    Advance(0.25f);
    EXPECT_NEAR(window->localScale().x, 1.07f, 1e-5f);
    Advance(0.075f);  // halfway through the second, OutQuad: 75 % of the way from 1.07 to 1
    // The start must be 1.07, where the first tween left the scale. Had it been read while
    // building, it would be 0.85 and the scale here would be 0.9625 instead of 1.0175.
    EXPECT_NEAR(window->localScale().x, 1.07f - 0.07f * 0.75f, 1e-4f);
    Advance(0.075f);
    EXPECT_NEAR(window->localScale().x, 1.0f, 1e-5f);
    Advance(0.05f, 6);
    // Compared with the test's own clock, because adding up 0.05 does not give exactly 0.7.
    EXPECT_EQ(events, (std::vector<std::string>{"input on@" + std::to_string(now)}));
    EXPECT_NEAR(now, 0.7f, 1e-5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndFireCallbacksOncePerLoop) {
    GameObject* g = Make();
    tw::NewSequence()
        .Append(tw::MoveX(g, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(tw::MoveX(g, 3.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Note("half"))
        .AppendCallback(Note("end"))
        .SetLoops(2)
        .OnComplete(Note("done"));
    // A loop lasts 2 s, four frames. At 2.0 the first loop is over and x already shows the start
    // of the second, 0 and not 3. At 4.0 no loop is left, so x stays at 3.
    const float expected[] = {0.5f, 1, 2, 0, 0.5f, 1, 2, 3};
    for (float x : expected) {
        Advance(0.5f);
        EXPECT_FLOAT_EQ(g->position().x, x) << "at " << now;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end", "half", "end", "done"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackAndFireOnTheWayBackOnceAtTheTurn) {
    GameObject* g = Make();
    tw::NewSequence()
        .Append(tw::MoveX(g, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(tw::MoveX(g, 3.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, Note("half"))
        .AppendCallback(Note("end"))
        .SetLoops(2, LoopType::Yoyo);
    // The second loop mirrors the first: x comes back through 2, 1 and 0.5 to 0, without a jump at
    // the turn.
    const float expected[] = {0.5f, 1, 2, 3, 2, 1, 0.5f, 0};
    for (float x : expected) {
        Advance(0.5f);
        EXPECT_FLOAT_EQ(g->position().x, x) << "at " << now;
    }
    // "half" is passed once in each direction. "end" lies on the turning point and fires once
    // there, not again as the way back begins.
    EXPECT_EQ(events, (std::vector<std::string>{"half", "end", "half"}));
}

TEST_F(SequenceTest, ABigStepOverSeveralLoopsFiresEachLoopsCallbacks) {
    int half = 0, end = 0, done = 0;
    tw::NewSequence()
        .AppendInterval(1.0f)
        .InsertCallback(0.5f, [&half] { ++half; })
        .AppendCallback([&end] { ++end; })
        .SetLoops(3)
        .OnComplete([&done] { ++done; });
    // Three loops of 1 s are passed in a single frame. Each loop fires its own callbacks, while
    // completion belongs to the whole sequence and fires once.
    Advance(10.0f);
    EXPECT_EQ(half, 3);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, TheSequenceEaseShapesItsWholeTimeline) {
    GameObject* g = Make();
    tw::NewSequence()
        .Append(tw::MoveX(g, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tw::MoveX(g, 2.0f, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Advance(0.5f);  // the playhead is at 0.25 of 1 s
    // InQuad turns half the time into 0.5^2 = 0.25, which is the middle of the first 0.5 s move.
    EXPECT_FLOAT_EQ(g->position().x, 0.5f);
    Advance(0.25f);  // 0.5625
    // 0.75^2 = 0.5625 is 0.0625 into the second move, an eighth of its 0.5 s, so x is 1 + 0.125.
    EXPECT_NEAR(g->position().x, 1.125f, 1e-5f);
}

TEST_F(SequenceTest, NestedSequencesReplayTheirCallbacksInEveryLoopOfTheOuterOne) {
    Sequence inner = tw::NewSequence().AppendInterval(0.25f).AppendCallback(Note("inner"));
    tw::NewSequence().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer")).SetLoops(2);
    // The inner sequence lasts 0.25 s and starts at 0.5, so three frames of 0.25 reach the end of
    // the first outer loop. The inner callback comes first there, although both are due at 0.75.
    Advance(0.25f, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer"}));
    inner.Kill();  // a nested sequence is driven by its parent: ignored
    EXPECT_TRUE(inner.IsActive());
    Advance(0.25f, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"inner", "outer", "inner", "outer"}));
    EXPECT_FALSE(inner.IsActive());  // went with its parent
}

TEST_F(SequenceTest, KillDropsPendingCallbacksAndCompleteFiresThemInOrder) {
    tw::NewSequence().SetId("SpeedReturn").AppendInterval(6.0f).AppendCallback(Note("return"));
    tw::NewSequence().SetId("Fireworks")
        .AppendInterval(0.1f).AppendCallback(Note("one"))
        .AppendInterval(0.1f).AppendCallback(Note("two"))
        .AppendInterval(1.5f).AppendCallback(Note("off"));
    // Only "one", due at 0.1, has fired by now. "two" is due at 0.2 and "off" at 1.7, so Complete
    // has to deliver both.
    Advance(0.125f);
    EXPECT_EQ(tw::Kill("SpeedReturn"), 1);
    EXPECT_EQ(tw::Complete("Fireworks"), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"one", "two", "off"}));
    // Goes well past the 6 s at which the killed sequence would have fired "return".
    Advance(10.0f);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, BuildingAfterTheStartOrWithAStartedTweenIsRefused) {
    GameObject* g = Make();
    CaptureLog();
    Tween running = tw::MoveX(g, 1.0f, 1.0f);
    Sequence s = tw::NewSequence().AppendInterval(1.0f);
    // The first step starts both the tween and the sequence; from here on neither may be built
    // into anything.
    Advance(0.25f);
    s.Append(tw::MoveY(g, 5.0f, 1.0f));
    s.AppendCallback(Note("late"));
    Sequence fresh = tw::NewSequence().Append(running);
    // One message for each refused call: the late tween, the late callback and the tween that was
    // already running.
    EXPECT_EQ(logged.size(), 3u);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.0f);
    Advance(1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);  // the refused tween kept playing on its own
}

}  // namespace
}  // namespace rb::test

namespace rb::test {
namespace {

TEST_F(SequenceTest, GotoAndRestartReplayTheTimeline) {
    GameObject* g = Make();
    Sequence s = tw::NewSequence()
                     .Append(tw::MoveX(g, 2.0f, 1.0f).SetEase(Ease::Linear))
                     .InsertCallback(0.5f, Note("half"))
                     .Append(tw::MoveY(g, 2.0f, 1.0f).SetEase(Ease::Linear))
                     .SetAutoKill(false);
    s.Goto(1.5f);
    // At 1.5 the move in x is finished and the move in y is halfway.
    EXPECT_EQ(g->position(), (Vec3{2, 1, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));
    EXPECT_FALSE(s.IsPlaying());
    s.Goto(0.25f);  // back: the nested tweens are rewound, last first
    EXPECT_EQ(g->position(), (Vec3{0.5f, 0, 0}));
    s.Goto(0.75f, true);  // forward again in a new pass: the callback fires again
    EXPECT_EQ(events.size(), 2u);
    // Going to 0.75 with true leaves the sequence playing, so 1.25 s more bring it exactly to its
    // end at 2.0.
    Advance(0.25f, 5);
    EXPECT_EQ(g->position(), (Vec3{2, 2, 0}));
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_EQ(g->position(), (Vec3{0, 0, 0}));
    Advance(0.5f);
    // The restart begins a new pass, so "half" fires a third time.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(SequenceTest, NestedDelaysAreOffsetsAndTheSequenceDelayShiftsEverything) {
    GameObject* g = Make();
    Sequence s = tw::NewSequence()
                     .Append(tw::MoveX(g, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f))
                     .JoinCallback(At("joined"))
                     .SetDelay(0.25f);
    // The nested delay counts towards the length, 0.5 + 0.5; the sequence's own delay of 0.25 does
    // not.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Advance(0.25f, 3);  // 0.5 into the timeline: the move has not begun
    EXPECT_FLOAT_EQ(g->position().x, 0.0f);
    Advance(0.25f);
    // 1.0 s of real time is 0.75 on the timeline, which is 0.25 into the 0.5 s move.
    EXPECT_FLOAT_EQ(g->position().x, 0.5f);
    // Join aligns with the insertion point, not with the delayed start.
    EXPECT_EQ(events, (std::vector<std::string>{"joined@" + std::to_string(0.25f)}));
}

TEST_F(SequenceTest, ACallbackThatKillsItsOwnSequenceStopsTheRestOfIt) {
    GameObject* g = Make();
    tw::NewSequence()
        .SetId("self")
        .AppendCallback([] { tw::Kill("self"); })
        .AppendCallback(Note("after kill"))
        .Append(tw::MoveX(g, 1.0f, 0.5f))
        .OnKill(Note("killed"));
    Advance(1.0f);
    // The kill takes effect at once, in the middle of the frame: the next callback and the move
    // are skipped although the step would have covered both.
    EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
    EXPECT_FLOAT_EQ(g->position().x, 0.0f);
}

TEST_F(SequenceTest, ACallbackOnlySequenceFiresOnItsFirstFrame) {
    tw::NewSequence().AppendCallback(Note("now")).OnComplete(Note("done"));
    EXPECT_TRUE(events.empty());
    // A step of zero length is enough, since the timeline has no length. Building alone fires
    // nothing, which leaves time to attach OnComplete.
    Advance(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"now", "done"}));
}

}  // namespace
}  // namespace rb::test
