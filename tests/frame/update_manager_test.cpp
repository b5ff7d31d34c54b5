// The frame dispatcher and its events: what a subscriber sees per frame, removal during a raise,
// duplicate pairs, CheckOnScreen before and after the dispatcher woke, SafeInvoke.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/safety_action.h"
#include "frame/update_manager.h"
#include "frame_fixture.h"
#include "platform/core/game_object.h"

namespace rb::game {
namespace {

// Subscribes small recording components to UpdateManager's static events, steps frames, and
// compares tick counts or an ordered log. Tickers write through this pointer, which the fixture
// aims at its own log for the length of a test; while it is null they only count.
// UpdateManager::Single() brings the dispatcher up, and tests that need their subscriptions kept
// call it before subscribing. SafeInvoke is tested with a plain listener and local events, without
// a scene.
std::vector<std::string>* g_log = nullptr;

class Ticker : public Component {
public:
    std::string tag;
    bool removeSelfOnTick = false;
    int ticks = 0;
    void Tick() {
        ++ticks;
        if (g_log) g_log->push_back(tag + ".Tick");
        // The removal happens inside the dispatcher's own raise, after this tick was counted, so a
        // ticker that removes itself ends with one tick.
        if (removeSelfOnTick) UpdateManager::UpdateThis.Remove(this, &Ticker::Tick);
    }
    void Late() { if (g_log) g_log->push_back(tag + ".Late"); }
    void Fixed() { if (g_log) g_log->push_back(tag + ".Fixed"); }
    // An engine Update hook of its own, to see where the dispatcher's events fall.
    void Update() override { if (g_log) g_log->push_back(tag + ".Update"); }
};

class UpdateManagerTest : public frame_test::FrameTest {
protected:
    void SetUp() override { g_log = &log; }
    // The log dies with the fixture, so the pointer must not outlast the test.
    void TearDown() override { g_log = nullptr; }
    Ticker* MakeTicker(const std::string& tag) {
        auto* t = scene().CreateObject(tag)->AddComponent<Ticker>();
        t->tag = tag;
        return t;
    }
    std::vector<std::string> log;
};

TEST_F(UpdateManagerTest, DispatcherRaisesFixedUpdateAndLateOncePerStep) {
    UpdateManager::Single();
    Ticker* a = MakeTicker("a");
    UpdateManager::UpdateThis.Add(a, &Ticker::Tick);
    UpdateManager::LateUpdateThis.Add(a, &Ticker::Late);
    UpdateManager::FixedUpdateThis.Add(a, &Ticker::Fixed);
    // Drops whatever was logged during set-up, so the comparison covers exactly one step.
    log.clear();
    StepFrames(1);
    // The late event comes after every per-frame hook of the frame, the ticker's own included.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Fixed", "a.Tick", "a.Update", "a.Late"}));
}

TEST_F(UpdateManagerTest, SubscriberRemovingItselfDuringTheRaiseDoesNotStopTheOthers) {
    UpdateManager::Single();
    Ticker* a = MakeTicker("a");
    Ticker* b = MakeTicker("b");
    Ticker* c = MakeTicker("c");
    // The middle subscriber is the one that leaves: if removal shifted the list under the running
    // raise, the one after it would miss a tick.
    b->removeSelfOnTick = true;
    for (Ticker* t : {a, b, c}) UpdateManager::UpdateThis.Add(t, &Ticker::Tick);
    // The first frame shows that c is still reached, the second that b is really gone.
    StepFrames(2);
    EXPECT_EQ(a->ticks, 2);
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(c->ticks, 2);
}

TEST_F(UpdateManagerTest, SamePairTwiceRunsTwiceAndOneRemovalLeavesOne) {
    UpdateManager::Single();
    Ticker* a = MakeTicker("a");
    UpdateManager::UpdateThis.Add(a, &Ticker::Tick);
    UpdateManager::UpdateThis.Add(a, &Ticker::Tick);
    StepFrames(1);
    EXPECT_EQ(a->ticks, 2);
    UpdateManager::UpdateThis.Remove(a, &Ticker::Tick);
    StepFrames(1);
    // The two ticks of the first frame plus one from the remaining subscription.
    EXPECT_EQ(a->ticks, 3);
}

TEST_F(UpdateManagerTest, CheckOnScreenBeforeTheDispatcherWokeDropsSubscriptions) {
    Ticker* a = MakeTicker("a");
    UpdateManager::UpdateThis.Add(a, &Ticker::Tick);
    UpdateManager::LateUpdateThis.Add(a, &Ticker::Late);
    // Nothing has asked for the dispatcher yet; this is the state in which CheckOnScreen creates
    // it and clears the events.
    ASSERT_FALSE(UpdateManager::_onScene);
    UpdateManager::CheckOnScreen();
    EXPECT_TRUE(UpdateManager::_onScene);
    // The object found by name and the cached instance must be the same dispatcher.
    EXPECT_EQ(scene().Find("UpdateManager")->GetComponent<UpdateManager>(), UpdateManager::Cached());
    EXPECT_TRUE(UpdateManager::UpdateThis.Empty());
    EXPECT_TRUE(UpdateManager::LateUpdateThis.Empty());
    StepFrames(1);
    EXPECT_EQ(a->ticks, 0);
}

TEST_F(UpdateManagerTest, CheckOnScreenAfterTheDispatcherWokeChangesNothing) {
    UpdateManager::Single();
    Ticker* a = MakeTicker("a");
    UpdateManager::UpdateThis.Add(a, &Ticker::Tick);
    UpdateManager::CheckOnScreen();
    StepFrames(1);
    EXPECT_EQ(a->ticks, 1);
    // The dispatcher and the ticker. A second dispatcher would make three.
    EXPECT_EQ(scene().roots().size(), 2u);
}

TEST_F(UpdateManagerTest, EventsAndFlagStartEmptyAtEveryLaunch) {
    UpdateManager::Single();
    Ticker* a = MakeTicker("a");
    UpdateManager::UpdateThis.Add(a, &Ticker::Tick);
    // The events are static and would otherwise carry a pointer to the old scene's ticker into the
    // next launch.
    Relaunch();
    EXPECT_FALSE(UpdateManager::_onScene);
    EXPECT_TRUE(UpdateManager::UpdateThis.Empty());
}

// Not a component: an event takes any object with a matching method, and the caller keeps that
// object alive while it is subscribed.
struct Listener {
    int calls = 0;
    bool flag = false;
    float power = 0;
    void OnNone() { ++calls; }
    void OnBool(bool b) { ++calls, flag = b; }
    void OnBoth(bool b, float p) { ++calls, flag = b, power = p; }
};

TEST(SafeInvokeTest, PassesArgumentsToSubscribersAndDoesNothingWithoutThem) {
    Event<> none;
    Event<bool> one;
    Event<bool, float> two;
    // No subscriber: nothing to call and nothing to report.
    SafetyAction::SafeInvoke(none);
    SafetyAction::SafeInvoke(one, true);
    SafetyAction::SafeInvoke(two, true, 1.5f);

    Listener l;
    none.Add(&l, &Listener::OnNone);
    one.Add(&l, &Listener::OnBool);
    two.Add(&l, &Listener::OnBoth);
    SafetyAction::SafeInvoke(none);
    SafetyAction::SafeInvoke(one, true);
    EXPECT_TRUE(l.flag);
    // The flag was true after the previous raise, so passing false here proves that the new
    // argument arrived.
    SafetyAction::SafeInvoke(two, false, 2.5f);
    // One call per event since subscribing; the three raises before that added nothing.
    EXPECT_EQ(l.calls, 3);
    EXPECT_FALSE(l.flag);
    EXPECT_EQ(l.power, 2.5f);

    // Once the last subscriber left, a raise reaches nobody.
    one.Remove(&l, &Listener::OnBool);
    SafetyAction::SafeInvoke(one, true);
    EXPECT_EQ(l.calls, 3);
}

}  // namespace
}  // namespace rb::game
