// The input layer: touches, phases, deltas and times, the back key, multi-touch, and the screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_touches.h"

namespace {

using rb::Input;
using rb::Key;
using rb::TouchPhase;
using rb::Vec2;

// Feeds pointer and key events into the static Input, steps an engine by one sixtieth of a second,
// and checks what that frame reports. Fed events become visible only at the next step, so each
// test feeds first, steps, then reads. Some tests play a scripted finger and keep every frame for
// later comparison, others feed raw events to control what falls inside a single frame. The last
// test does the same for the screen's size and its conversion of window points.
constexpr float kDt = 1.0f / 60.0f;

// A copy of one frame's input, needed because Input shows only the current frame while the tests
// compare several afterwards.
struct Frame {
    int count;
    rb::Touch t0;
    Vec2 mouse;
};

class InputTest : public ::testing::Test {
protected:
    // Touch 0 is read even when there is none, so check count before relying on t0.
    Frame Step() {
        engine.Step(kDt);
        return {Input::touchCount(), Input::GetTouch(0), Input::mousePosition()};
    }
    rb::Engine engine;
};

TEST_F(InputTest, ScriptedDragIsBeganMovedEndedWithDeltasAndTimes) {
    rb::ScriptedTouches finger(7);
    finger.Drag({100, 500}, {400, 200}, 6);
    std::vector<Frame> frames;
    while (finger.FeedFrame()) frames.push_back(Step());
    frames.push_back(Step());  // the frame after the lift

    // One frame for the press, six for the moves, one for the lift and one empty frame after it.
    ASSERT_EQ(frames.size(), 9u);
    EXPECT_EQ(frames[0].count, 1);
    EXPECT_EQ(frames[0].t0.phase, TouchPhase::Began);
    EXPECT_EQ(frames[0].t0.position, Vec2(100, 500));
    EXPECT_EQ(frames[0].t0.deltaPosition, Vec2(0, 0));
    EXPECT_EQ(frames[0].t0.deltaTime, 0.0f);
    // Reported ids are handed out from 0 and do not repeat the 7 the script was made with.
    EXPECT_EQ(frames[0].t0.fingerId, 0);
    EXPECT_NEAR(frames[0].t0.beganTime, kDt, 1e-6);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const rb::Touch& t = frames[static_cast<std::size_t>(i)].t0;
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        // The drag covers 300 px to the right and 300 down in 6 moves, hence 50 and -50 a frame.
        EXPECT_NEAR(t.deltaPosition.x, 50, 1e-3);
        EXPECT_NEAR(t.deltaPosition.y, -50, 1e-3);
        EXPECT_NEAR(t.deltaTime, kDt, 1e-5);
        EXPECT_NEAR(t.position.x, 100 + 50 * i, 1e-3);
        // The raw position stays at the down point for the whole drag.
        EXPECT_EQ(t.rawPosition, Vec2(100, 500));
        EXPECT_EQ(frames[static_cast<std::size_t>(i)].mouse, t.position);  // the pointer follows touch 0
    }
    EXPECT_EQ(frames[7].t0.phase, TouchPhase::Ended);
    EXPECT_EQ(frames[7].t0.position, Vec2(400, 200));
    EXPECT_EQ(frames[7].t0.deltaPosition, Vec2(0, 0));
    EXPECT_EQ(frames[8].count, 0);
    EXPECT_EQ(frames[8].mouse, Vec2(400, 200));  // the pointer stays where the finger lifted
}

TEST_F(InputTest, DeltaTimeIsTheTimeSinceTheLastChange) {
    rb::ScriptedTouches finger;
    finger.Press({10, 10}).Wait(3).MoveTo({40, 10}, 1).Wait(2).Release();
    std::vector<Frame> frames;
    while (finger.FeedFrame()) frames.push_back(Step());
    // Press 1, wait 3, move 1, wait 2 and release 1 make 8 frames.
    ASSERT_EQ(frames.size(), 8u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(frames[static_cast<std::size_t>(i)].t0.phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[4].t0.phase, TouchPhase::Moved);
    EXPECT_NEAR(frames[4].t0.deltaTime, 4 * kDt, 1e-5);  // three still frames, then the move
    EXPECT_EQ(frames[5].t0.deltaPosition, Vec2(0, 0));
    EXPECT_EQ(frames[7].t0.phase, TouchPhase::Ended);
    // Counted from the move in frame 4: two still frames, then the lift in frame 7.
    EXPECT_NEAR(frames[7].t0.deltaTime, 3 * kDt, 1e-5);
}

TEST_F(InputTest, EventsInsideOneFrameKeepEveryPhaseVisible) {
    // A quick tap between two frames, and a press with moves fed before its first frame.
    Input::FeedPointerDown(1, {5, 5});
    // Down and up arrive before the same step. The lift is held back a frame, so code that polls
    // once a frame still sees both phases.
    Input::FeedPointerUp(1, {5, 5});
    Frame a = Step();
    Frame b = Step();
    Frame c = Step();
    EXPECT_EQ(a.t0.phase, TouchPhase::Began);
    EXPECT_EQ(b.t0.phase, TouchPhase::Ended);
    EXPECT_EQ(c.count, 0);

    Input::FeedPointerDown(2, {0, 0});
    Input::FeedPointerMove(2, {10, 0});
    Input::FeedPointerMove(2, {30, 5});
    // With the lift already waiting there is no Moved frame, so the movement has to be carried by
    // the Ended one: 10 and then 20 more to the right, and 5 up.
    Input::FeedPointerUp(2, {30, 5});
    a = Step();
    b = Step();
    c = Step();
    EXPECT_EQ(a.t0.phase, TouchPhase::Began);
    EXPECT_EQ(a.t0.position, Vec2(0, 0));  // the swipe measurement starts at the down point
    EXPECT_EQ(b.t0.phase, TouchPhase::Ended);
    EXPECT_EQ(b.t0.deltaPosition, Vec2(30, 5));  // every move of the frame adds up
    EXPECT_EQ(c.count, 0);
}

TEST_F(InputTest, BackKeyIsDownForExactlyOneFrame) {
    struct Seen { bool down, held, up; };
    // Steps first and reads afterwards, so each call describes a new frame.
    auto seen = [&] { engine.Step(kDt); return Seen{Input::GetKeyDown(Key::Back), Input::GetKey(Key::Back), Input::GetKeyUp(Key::Back)}; };

    Input::FeedKeyPress(Key::Back);  // down and up before one frame
    // Declarators are evaluated from left to right, which makes these three consecutive frames.
    Seen s1 = seen(), s2 = seen(), s3 = seen();
    EXPECT_TRUE(s1.down && s1.held && !s1.up);
    // As with a quick tap, the release is put off to the next frame, so down and up never share
    // one.
    EXPECT_TRUE(!s2.down && !s2.held && s2.up);
    EXPECT_TRUE(!s3.down && !s3.held && !s3.up);

    // A held key with auto-repeat is still one press.
    Input::FeedKeyDown(Key::Back);
    s1 = seen();
    Input::FeedKeyDown(Key::Back);
    s2 = seen();
    Input::FeedKeyUp(Key::Back);
    s3 = seen();
    EXPECT_TRUE(s1.down);
    EXPECT_TRUE(!s2.down && s2.held);
    EXPECT_TRUE(!s3.down && s3.up);
}

TEST_F(InputTest, FingersKeepTheirIdsAndTouchZeroIsTheOldest) {
    Input::FeedPointerDown(100, {1, 1});
    Step();
    Input::FeedPointerDown(200, {2, 2});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), Vec2(1, 1));

    Input::FeedPointerUp(100, {1, 1});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);  // the lifted finger is still reported, as Ended
    // Fed only after the Ended frame of pointer 100, so by the next step that touch is gone and
    // its id 0 is free.
    Input::FeedPointerDown(300, {3, 3});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id part here: the finger moves from index 1 to index 0 but keeps id 1. Follow a
    // finger by its fingerId, not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // the second finger is now the oldest
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(2, 2));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lowest free id goes to the new finger
    EXPECT_EQ(Input::mousePosition(), Vec2(2, 2));
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    Input::SetMultiTouchEnabled(false);
    Input::FeedPointerDown(1, {1, 1});
    Input::FeedPointerDown(2, {2, 2});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    Input::FeedPointerUp(1, {1, 1});
    Input::FeedPointerMove(2, {9, 9});
    Step();
    // The first step still reports finger 1 as Ended; it takes a second one to empty the list.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);  // finger 2 is still down but never becomes a touch
    Input::FeedPointerUp(2, {9, 9});
    // The lift ends the ignoring of pointer 2, so its next press counts as a new touch.
    Input::FeedPointerDown(2, {4, 4});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(4, 4));
}

TEST_F(InputTest, SwitchingMultiTouchOffCancelsAllButTheFirst) {
    Input::FeedPointerDown(1, {1, 1});
    Input::FeedPointerDown(2, {2, 2});
    Step();
    Input::SetMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 2);  // unchanged within the frame
    // The cancellation shows one step after the switch, and the second touch stays listed for that
    // frame so that readers can see it end.
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    // The finger is still down, but moving it does not bring the cancelled touch back.
    Input::FeedPointerMove(2, {5, 5});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, CancelAllAndPauseLiftEverything) {
    Input::FeedPointerDown(1, {1, 1});
    Input::FeedKeyDown(Key::Back);
    Step();
    engine.SetApplicationPaused(true);
    // Input is still processed by a step taken while paused, and that is where the cancelled touch
    // and the key's release appear.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(Key::Back));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(Key::Back));
}

TEST_F(InputTest, HoverMovesThePointerOnlyWithoutATouch) {
    Input::FeedPointerHover({30, 40});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::FeedPointerDown(Input::kMousePointer, {50, 60});
    // Ignored while the button is down: the pointer stays with the touch at 50, 60.
    Input::FeedPointerHover({70, 80});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vec2(50, 60));
}

TEST(ScreenTest, SizeDefaultsPerEngineAndConvertsWindowPoints) {
    {
        rb::Engine engine;
        EXPECT_EQ(rb::Screen::width(), 1080);
        EXPECT_EQ(rb::Screen::height(), 1920);
        int raised = 0;
        struct Counter { int* n; void On() { ++*n; } } counter{&raised};
        rb::Screen::Resized().Add(&counter, &Counter::On);
        rb::Screen::SetSize(540, 960);
        // The same size again raises nothing, so raised stays at 1.
        rb::Screen::SetSize(540, 960);
        EXPECT_EQ(raised, 1);
        // Window points count y from the top and the screen counts from the bottom: 960 - 0 gives
        // 960, and 960 - 960 gives 0 below. x is unchanged.
        EXPECT_EQ(rb::Screen::FromTopLeft({10, 0}), Vec2(10, 960));
        EXPECT_EQ(rb::Screen::FromTopLeft({10, 960}), Vec2(10, 0));
        // A width of 0 is raised to 1.
        rb::Screen::SetSize(0, -5);
        EXPECT_EQ(rb::Screen::width(), 1);
        // counter is destroyed before the engine at the end of this block, so it must not stay
        // subscribed.
        rb::Screen::Resized().Remove(&counter, &Counter::On);
    }
    // The first engine is gone by now, and the width of 1 it ended with does not carry over to the
    // new one.
    rb::Engine next;
    EXPECT_EQ(rb::Screen::width(), 1080);
}

}  // namespace
