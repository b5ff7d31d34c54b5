// The frame loop allocates nothing once warmed up, with many objects, hooks and scheduled calls.
#include <gtest/gtest.h>

#include "app/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace {

class Spinner : public rb::Component {
public:
    void Update() override {
        auto p = gameObject().localPosition();
        gameObject().SetLocalPosition({p.x + rb::Time::deltaTime(), p.y, p.z});
    }
    void LateUpdate() override { gameObject().SetLocalRotation(gameObject().localRotation() + 1); }
    void OnEnable() override { InvokeRepeating(&Spinner::Pulse, 0.1f, 0.05f); }
    void OnDisable() override { CancelInvoke(); }
    void Pulse() {
        ++pulses;
        Invoke(&Spinner::Once, 0.02f);
    }
    void Once() {
        ++once;
        // A short bounce on every pulse: tweens made and finished all the time.
        rb::tw::Scale(&gameObject(), 1.2f, 0.02f).SetLoops(2, rb::LoopType::Yoyo);
    }
    int pulses = 0, once = 0;
};

TEST(SteadyStateTest, TwoHundredObjectsWithCallsAndTweensAllocateNothingPerFrame) {
    rb::Engine engine;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 200; ++i) {
        auto* g = engine.scene().CreateObject("s");
        spinners.push_back(g->AddComponent<Spinner>());
    }
    // The second hundred flips on and off, so enabling, disabling and cancelling are part of the
    // steady state; the first hundred runs undisturbed. The first pass warms lists and heaps up.
    auto run = [&] {
        for (int i = 0; i < 600; ++i) {
            spinners[static_cast<std::size_t>(100 + i % 100)]->gameObject().SetActive((i / 100) % 2 == 1);
            engine.Step(1.0f / 60.0f);
        }
    };
    run();
    const uint64_t before = rb::alloc::Count();
    run();
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
    EXPECT_GT(spinners[5]->pulses, 350);  // 20 s at one pulse every 0.05 s
    EXPECT_GT(spinners[5]->once, 350);
}

}  // namespace
