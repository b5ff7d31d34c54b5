// Event lists: order, duplicates, removal during a raise, reentrancy, dead subscribers.
#include <gtest/gtest.h>

#include <vector>

#include "app/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"

namespace {

// Each test raises an rb::Event and reads back from a log or a counter which subscribers ran and
// in what order. A subscription is an object with one of its methods, so the id in the log tells
// which Listener was called. RemoveSelf and AddOther change the list from inside a raise through
// ev, which must be set before they run.
struct Listener {
    std::vector<int>* log;
    int id;
    rb::Event<>* ev = nullptr;
    void On() { log->push_back(id); }
    void RemoveSelf() { log->push_back(id); ev->Remove(this, &Listener::RemoveSelf); }
    void AddOther() { log->push_back(id); ev->Add(this, &Listener::On); }
};

TEST(EventTest, RaisesInOrderAndDuplicatesRunTwice) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    rb::Event<> ev;
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add(&a, &Listener::On);
    ev.Raise();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    log.clear();
    // Without its last 1, {1, 2, 1} becomes {1, 2}; removing the first would have left {2, 1}.
    ev.Remove(&a, &Listener::On);  // takes out the last equal entry
    ev.Raise();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // b is on the list, but with On: object and method must both match.
    ev.Remove(&b, &Listener::RemoveSelf);  // not subscribed: nothing happens
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(EventTest, RemovalDuringRaiseStillRunsThisRaiseAdditionsWaitForTheNext) {
    std::vector<int> log;
    rb::Event<> ev;
    Listener self{&log, 1, &ev}, later{&log, 2, &ev}, adder{&log, 3, &ev};
    ev.Add(&self, &Listener::RemoveSelf);
    ev.Add(&later, &Listener::On);
    ev.Add(&adder, &Listener::AddOther);
    ev.Raise();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    log.clear();
    // self is gone and adder's On now stands at the end, hence 2, 3, 3; AddOther appends yet
    // another On for a later raise.
    ev.Raise();
    EXPECT_EQ(log, (std::vector<int>{2, 3, 3}));
}

struct Reentrant {
    rb::Event<int>* ev;
    std::vector<int>* log;
    void On(int depth) {
        log->push_back(depth);
        if (depth < 2) ev->Raise(depth + 1);
    }
};

TEST(EventTest, ReentrantRaiseIsSafe) {
    std::vector<int> log;
    rb::Event<int> ev;
    Reentrant r{&ev, &log};
    ev.Add(&r, &Reentrant::On);
    ev.Raise(0);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

class DeadSubscriber : public rb::Component {
public:
    static inline int calls = 0;
    void On() { ++calls; }
};

TEST(EventTest, DestroyedComponentSubscriberIsSkipped) {
    rb::Engine engine;
    rb::Event<> ev;
    auto* c = engine.scene().CreateObject("x")->AddComponent<DeadSubscriber>();
    ev.Add(c, &DeadSubscriber::On);
    rb::Destroy(c);
    // The step completes the deferred destruction. Nobody calls Remove, so the event itself must
    // pass over the dead component.
    engine.Step(0.01f);
    DeadSubscriber::calls = 0;
    ev.Raise();
    EXPECT_EQ(DeadSubscriber::calls, 0);
}

TEST(EventTest, RaiseAllocatesNothingOnceSized) {
    std::vector<int> log;
    // Room for the 500 ids of 50 raises over 10 entries, so the log's own growth can't disturb the
    // count.
    log.reserve(1000);
    Listener a{&log, 1};
    rb::Event<> ev;
    for (int i = 0; i < 10; ++i) ev.Add(&a, &Listener::On);
    ev.Raise();
    log.clear();
    uint64_t before = rb::alloc::Count();
    for (int i = 0; i < 50; ++i) ev.Raise();
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
}

}  // namespace
