// Nothing allocates once the pools are warm: creating, running and killing tweens and sequences,
// and a frame with 200 tweens running. Outgrowing the pool grows it with a warning.
#include "tween/tween_fixture.h"

#include "app/alloc_counter.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace rb::test {
namespace {

// Each test warms the pools by running a workload once, snapshots the global allocation count,
// repeats the workload and expects the count unchanged. The shared fixture sizes the pools and
// prepares fifty objects with a gauge each, so that building them falls outside the measured
// stretch. The last test goes the other way and overfills the pool on purpose.
class Gauge : public Component {
public:
    float value = 0;
};

class TweenAllocTest : public TweenTest {
protected:
    TweenAllocTest() {
        tweens.SetCapacity(200, 125);
        for (int i = 0; i < 50; ++i) {
            objects.push_back(Make());
            gauges.push_back(objects.back()->AddComponent<Gauge>());
        }
    }
    // One of each kind of tween on object i, with an id and callbacks.
    void MakeMix(int i, bool endless) {
        // The modulo keeps a large index in range; the callers here stay below 40, so each mix
        // gets its own object.
        GameObject* g = objects[static_cast<std::size_t>(i) % objects.size()];
        Gauge* gauge = gauges[static_cast<std::size_t>(i) % gauges.size()];
        const int loops = endless ? -1 : 1;
        int* c = &calls;
        tw::Move(g, {1, 2, 0}, 0.5f).SetLoops(loops, LoopType::Yoyo).SetId(TweenId("Move", i)).OnUpdate([c] { ++*c; });
        tw::LocalRotate(g, 270.0f, 0.7f).SetLoops(loops, LoopType::Restart).OnComplete([c] { ++*c; });
        tw::To(gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 10.0f, 0.3f)
            .SetEase(Ease::OutBounce).SetLoops(loops, LoopType::Incremental);
        tw::PunchScale(g, {0.2f, 0.2f, 0}, 0.4f).SetLoops(loops);
        // Counts as one active tween, its two nested tweens not included: 40 mixes give 40 x 5 =
        // 200.
        tw::NewSequence()
            .Append(tw::ScaleX(g, 1.5f, 0.2f))
            .Join(tw::ShakePosition(g, 0.2f, 0.1f, 30))
            .AppendInterval(0.1f)
            .AppendCallback([c] { ++*c; })
            .SetId(TweenId("Seq", i))
            .SetLoops(loops, LoopType::Yoyo);
    }
    std::vector<GameObject*> objects;
    std::vector<Gauge*> gauges;
    int calls = 0;
};

TEST_F(TweenAllocTest, WarmCreateKillCyclesAllocateNothing) {
    auto cycle = [&] {
        for (int i = 0; i < 40; ++i) MakeMix(i, false);  // 160 tweens and 40 sequences
        // One frame runs first so that the kills hit tweens already under way, not just created
        // ones.
        Step(1.0f / 60);
        tw::Kill(TweenId("Seq", 3));
        tw::Kill(objects[7], true);
        tw::KillAll();
    };
    // This cycle may allocate, so it must stay before the snapshot.
    cycle();
    const uint64_t before = alloc::Count();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenAllocTest, AFrameWithTwoHundredRunningTweensAllocatesNothing) {
    for (int i = 0; i < 40; ++i) MakeMix(i, true);
    EXPECT_EQ(tweens.ActiveCount(), 200);
    // One second outlasts the longest loop (0.7 s), so every tween has wrapped around before
    // counting starts.
    Step(1.0f / 60, 60);
    const int callsBefore = calls;
    const uint64_t before = alloc::Count();
    Step(1.0f / 60, 600);
    EXPECT_EQ(alloc::Count() - before, 0u);
    // The 40 OnUpdate callbacks alone give 600 x 40 = 24000 calls; exceeding that takes the
    // sequence callbacks too.
    EXPECT_GT(calls - callsBefore, 600 * 40);
    EXPECT_EQ(tweens.ActiveCount(), 200);
}

// The pulse pattern: each tween's OnComplete starts the next one.
void Pulse(Gauge* g, bool up) {
    tw::To(g, [g] { return g->value; }, [g](float v) { g->value = v; }, up ? 1.0f : 0.0f, 0.1f)
        .OnComplete([g, up] { Pulse(g, !up); });
}

TEST_F(TweenAllocTest, ChainsThatRecreateTweensEveryFewFramesAllocateNothing) {
    for (Gauge* g : gauges) Pulse(g, true);
    Step(1.0f / 60, 120);
    const uint64_t before = alloc::Count();
    Step(1.0f / 60, 600);
    EXPECT_EQ(alloc::Count() - before, 0u);
    // One live tween per gauge: each finished one was released and replaced by its successor.
    EXPECT_EQ(tweens.ActiveCount(), static_cast<int>(gauges.size()));
}

TEST_F(TweenTest, OutgrowingThePoolGrowsItWithAWarning) {
    CaptureLog();
    const int room = tweens.capacity();
    GameObject* g = Make();
    std::vector<Tween> made;
    for (int i = 0; i < room + 10; ++i) made.push_back(tw::MoveX(g, static_cast<float>(i), 1.0f));
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_GT(tweens.capacity(), room);
    // Handles taken before the growth must still find their tweens after it.
    for (const Tween& t : made) EXPECT_TRUE(t.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(g->position().x, static_cast<float>(room + 9));  // the last one wins
}

}  // namespace
}  // namespace rb::test
