// Scheduled calls by method: ordering, repeats, cancels, destroyed targets, clocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

// The log the tests compare against: each Timer method appends its own text as it runs, so the
// vector holds the calls in the order they ran. It sits at file scope because the scheduled
// methods take no arguments, and SetUp empties it so that one test's calls do not show up in the
// next.
std::vector<std::string> g_calls;

class Timer : public rb::Component {
public:
    void A() { g_calls.push_back("A"); }
    void B() { g_calls.push_back("B"); }
    void C() { g_calls.push_back("C"); }
    void SelfCancel() {
        g_calls.push_back("S");
        CancelInvoke(&Timer::SelfCancel);
    }
    void Chain() {
        g_calls.push_back("chain");
        Invoke(&Timer::Chain, 0.0f);  // a zero delay from inside a call waits for the next frame
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Steps whole frames until about `seconds` more have passed, counting from wherever the last
    // Run stopped. The 1e-6 margin absorbs the rounding of the summed dt: ten times 0.01f can come
    // out a hair under 0.1f, which would otherwise add an eleventh frame.
    void Run(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) engine.Step(dt);
    }
    rb::Engine engine;
    // Built from `engine`, so it has to stay declared after it: members are initialised in
    // declaration order.
    Timer* timer = engine.scene().CreateObject("t")->AddComponent<Timer>();
};

using Calls = std::vector<std::string>;

TEST_F(SchedulerTest, DueTimeThenSchedulingOrder) {
    timer->Invoke(&Timer::C, 0.05f);
    timer->Invoke(&Timer::A, 0.02f);
    timer->Invoke(&Timer::B, 0.02f);
    Run(0.1f);
    EXPECT_EQ(g_calls, (Calls{"A", "B", "C"}));
}

TEST_F(SchedulerTest, RepeatingRunsOnItsIntervalUntilCancelled) {
    timer->InvokeRepeating(&Timer::A, 0.0f, 0.1f);
    Run(0.35f);
    EXPECT_EQ(g_calls.size(), 4u);  // at 0, 0.1, 0.2, 0.3
    timer->CancelInvoke(&Timer::A);
    Run(0.5f);
    EXPECT_EQ(g_calls.size(), 4u);
}

TEST_F(SchedulerTest, CancelByMethodKeepsOthersAndCancelAllDropsEverything) {
    timer->Invoke(&Timer::A, 0.05f);
    timer->Invoke(&Timer::B, 0.05f);
    timer->CancelInvoke(&Timer::A);
    EXPECT_FALSE(timer->IsInvoking(&Timer::A));
    EXPECT_TRUE(timer->IsInvoking(&Timer::B));
    Run(0.1f);
    EXPECT_EQ(g_calls, (Calls{"B"}));
    timer->Invoke(&Timer::A, 0.05f);
    timer->InvokeRepeating(&Timer::B, 0.05f, 0.05f);
    timer->CancelInvoke();
    EXPECT_FALSE(timer->IsInvoking());
    Run(0.3f);
    // The single B is left over from the first half; a run of either cancelled call would have
    // added to it.
    EXPECT_EQ(g_calls, (Calls{"B"}));
}

TEST_F(SchedulerTest, RepeatingThatCancelsItselfStops) {
    timer->InvokeRepeating(&Timer::SelfCancel, 0.0f, 0.01f);
    Run(0.2f);
    EXPECT_EQ(g_calls, (Calls{"S"}));
}

TEST_F(SchedulerTest, ZeroDelayFromInsideACallRunsOncePerFrame) {
    // If the zero delay were honoured within the same frame, Chain would keep rescheduling itself
    // and the first Step would not return.
    timer->Invoke(&Timer::Chain, 0.0f);
    engine.Step(0.01f);
    engine.Step(0.01f);
    engine.Step(0.01f);
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(SchedulerTest, DestroyedTargetIsDroppedUntouched) {
    timer->Invoke(&Timer::A, 0.05f);
    rb::Destroy(timer);
    Run(0.2f);  // ASan would catch a call through the freed component
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(engine.scheduler().PendingCount(), 0u);
}

TEST_F(SchedulerTest, GameClockStopsAtTimeScaleZeroRealClockDoesNot) {
    engine.SetTimeScale(0);
    timer->Invoke(&Timer::A, 0.05f);
    timer->InvokeRealtime(&Timer::B, 0.05f);
    Run(0.2f);
    EXPECT_EQ(g_calls, (Calls{"B"}));
    // A has used up none of its delay so far, so it needs its whole 0.05 s from here, well inside
    // the next 0.1 s.
    engine.SetTimeScale(1);
    Run(0.1f);
    EXPECT_EQ(g_calls, (Calls{"B", "A"}));
}

// Beyond the wheel's 16 s horizon calls wait apart; they still run on time and in due order,
// however they were scheduled, and a long repeat goes back there after each run.
TEST_F(SchedulerTest, CallsBeyondTheHorizonRunOnTimeAndInOrder) {
    timer->Invoke(&Timer::A, 40.0f);
    timer->Invoke(&Timer::B, 20.0f);
    timer->InvokeRepeating(&Timer::C, 17.0f, 30.0f);  // at 17 and 47
    // Quarter seconds are exact in binary, so the frame times add up without rounding and the
    // checks can stop one frame short of a due time, then look again just after it.
    Run(16.75f, 0.25f);
    EXPECT_TRUE(g_calls.empty());
    Run(0.5f, 0.25f);  // 17.25
    EXPECT_EQ(g_calls, (Calls{"C"}));
    Run(2.5f, 0.25f);  // 19.75
    EXPECT_EQ(g_calls.size(), 1u);
    Run(0.5f, 0.25f);  // 20.25
    EXPECT_EQ(g_calls, (Calls{"C", "B"}));
    timer->Invoke(&Timer::B, 19.5f);  // due at 39.75, just before A
    Run(19.25f, 0.25f);  // 39.5
    EXPECT_EQ(g_calls.size(), 2u);
    Run(0.5f, 0.25f);  // 40.0
    EXPECT_EQ(g_calls, (Calls{"C", "B", "B", "A"}));
    Run(6.75f, 0.25f);  // 46.75
    EXPECT_EQ(g_calls.size(), 4u);
    Run(0.5f, 0.25f);  // 47.25
    EXPECT_EQ(g_calls, (Calls{"C", "B", "B", "A", "C"}));
}

}  // namespace
