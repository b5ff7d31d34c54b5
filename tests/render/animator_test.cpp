// Animators: triggers, transitions, state callbacks, speed, enabling, clips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "render_fixture.h"

namespace rb::test {
namespace {

// Records every callback of the state it is attached to.
class Recorder : public StateMachineBehaviour {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { log_->push_back("enter " + std::string(s.name)); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { log_->push_back("exit " + std::string(s.name)); }

private:
    std::vector<std::string>* log_;
};

// Parks the animated object when its state ends, like the pool's despawn-on-exit behaviour.
class DeactivateOnExit : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& a, const AnimatorStateInfo&) override {
        if (a.gameObject().activeSelf()) a.gameObject().SetActive(false);
    }
};

class RenderAnimatorTest : public RenderTest {
protected:
    // Idle (loop) -"Touch"-> Touch (0.5 s) -end-> Idle; any state -"Destroy"-> Gone.
    RenderAnimatorTest() {
        idle = ctl->AddState({.name = "Idle", .loop = true});
        touch = ctl->AddState({.name = "Touch", .duration = 0.5f});
        gone = ctl->AddState({.name = "Gone", .duration = 1.0f});
        ctl->AddTransition(idle, touch, "Touch");
        ctl->AddExitTransition(touch, idle);
        ctl->AddTransition(AnimatorController::kAnyState, gone, "Destroy");
        ctl->AddTrigger("Start");  // known, but no transition uses it
        for (int s : {idle, touch, gone}) ctl->AddBehaviour(s, std::make_unique<Recorder>(&log));
    }
    Animator* MakeAnimator() {
        GameObject* g = scene.CreateObject("animated");
        return g->AddComponent<Animator>(ctl);
    }

    std::vector<std::string> log;
    std::shared_ptr<AnimatorController> ctl = std::make_shared<AnimatorController>();
    int idle = 0, touch = 0, gone = 0;
};

using Log_t = std::vector<std::string>;

TEST_F(RenderAnimatorTest, TriggerTransitionsAndTheStateEndsWithOneExitCallback) {
    Animator* a = MakeAnimator();
    EXPECT_EQ(log, (Log_t{"enter Idle"}));
    Step(5);
    a->SetTrigger("Touch");
    EXPECT_TRUE(a->GetTrigger("Touch"));
    Step();
    EXPECT_TRUE(a->IsInState("Touch"));
    EXPECT_FALSE(a->GetTrigger("Touch")) << "the transition consumes its trigger";
    Step(29);  // Touch was entered at time 0 on the last frame: 0.48 s in
    EXPECT_TRUE(a->IsInState("Touch"));
    Step(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    Step(60);
    EXPECT_EQ(log, (Log_t{"enter Idle", "exit Idle", "enter Touch", "exit Touch", "enter Idle"}));
}

TEST_F(RenderAnimatorTest, UnusedTriggersWaitAndResetTriggerDropsThem) {
    Animator* a = MakeAnimator();
    a->SetTrigger("Touch");
    a->SetTrigger("Destroy");  // the any-state transition is tried first
    Step();
    EXPECT_TRUE(a->IsInState("Gone"));
    EXPECT_TRUE(a->GetTrigger("Touch")) << "Gone has no Touch transition: the trigger waits";
    a->Play("Idle");
    Step();
    EXPECT_TRUE(a->IsInState("Touch")) << "the waiting trigger fires from Idle";

    a->Play("Idle");
    a->SetTrigger("Start");
    a->SetTrigger("Touch");
    a->ResetTrigger("Touch");
    Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->GetTrigger("Start"));

    std::vector<std::string> warnings;
    auto old = rb::Log::SetSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    a->SetTrigger("Nope");
    rb::Log::SetSink(old);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(RenderAnimatorTest, SpeedScalesTimeAndADisabledAnimatorHolds) {
    Animator* a = MakeAnimator();
    a->SetTrigger("Touch");
    Step();
    a->SetSpeed(2);
    Step(16);  // 0.27 s at double speed ends the 0.5 s state
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetSpeed(1);
    a->SetTrigger("Touch");
    Step(3);
    const float before = a->GetCurrentStateInfo().normalizedTime;
    a->SetEnabled(false);
    Step(60);
    a->SetEnabled(true);  // only the component was off: it resumes where it was
    EXPECT_TRUE(a->IsInState("Touch"));
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().normalizedTime, before);
    a->SetSpeed(0);
    Step(60);
    EXPECT_TRUE(a->IsInState("Touch"));
}

TEST_F(RenderAnimatorTest, ReactivatedObjectStartsOverInTheDefaultState) {
    Animator* a = MakeAnimator();
    a->SetTrigger("Touch");
    Step();
    a->SetTrigger("Start");
    log.clear();
    a->gameObject().SetActive(false);
    EXPECT_TRUE(log.empty()) << "deactivating is not leaving a state";
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_FALSE(a->GetTrigger("Start"));
    EXPECT_EQ(log, (Log_t{"enter Idle"}));
}

TEST_F(RenderAnimatorTest, AnExitBehaviourMayParkTheObjectMidTransition) {
    auto popup = std::make_shared<AnimatorController>();
    int hidden = popup->AddState({.name = "Hidden", .loop = true});
    int show = popup->AddState({.name = "Show", .duration = 0.25f});
    int done = popup->AddState({.name = "Done"});
    popup->AddTransition(hidden, show, "Show");
    popup->AddExitTransition(show, done);
    popup->AddBehaviour(show, std::make_unique<DeactivateOnExit>());
    popup->AddBehaviour(done, std::make_unique<Recorder>(&log));

    std::vector<Animator*> labels;
    for (int i = 0; i < 3; ++i) labels.push_back(scene.CreateObject("label")->AddComponent<Animator>(popup));
    for (Animator* a : labels) a->SetTrigger("Show");
    Step(17);  // each label's Show ends in the same walk and parks its object
    for (Animator* a : labels) EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(log.empty()) << "a parked animator enters nothing";
    EXPECT_EQ(AnimatorSystem::Get().activeCount(), 0u);

    labels[0]->gameObject().SetActive(true);
    EXPECT_TRUE(labels[0]->IsInState("Hidden"));
    labels[0]->SetTrigger("Show");
    Step(17);
    EXPECT_FALSE(labels[0]->gameObject().activeSelf());
}

TEST_F(RenderAnimatorTest, ClipsWriteScalePositionAndRendererAlpha) {
    auto pop = std::make_shared<AnimatorController>();
    pop->AddState({.name = "Pop", .duration = 1.0f,
                   .clip = {.scale = {{0, {0, 0, 1}}, {0.5f, {1.2f, 1.2f, 1}}, {1, {1, 1, 1}}},
                            .position = {{0, {0, 0, 0}}, {1, {0, 2, 0}}},
                            .alpha = {{0, 1}, {1, 0}}}});
    GameObject* g = scene.CreateObject("label");
    g->AddComponent<Animator>(pop);
    auto* sprite = g->AddComponent<SpriteRenderer>(Sprites::Id("label"));  // added after: still faded
    Step(15);  // a quarter
    EXPECT_NEAR(g->localScale().x, 0.6f, 1e-3f);
    EXPECT_NEAR(g->localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->color().a, 0.75f, 1e-3f);
    Step(60);  // past the end: holds the last key
    EXPECT_NEAR(g->localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite->color().a, 0.0f, 1e-5f);
    const uint64_t v = g->transformVersion();
    Step(5);
    EXPECT_EQ(g->transformVersion(), v) << "a held end pose is not rewritten every frame";
}

TEST_F(RenderAnimatorTest, PlayJumpsWithCallbacksAndRestartsTheSameState) {
    Animator* a = MakeAnimator();
    Step(3);
    a->Play("Touch");
    EXPECT_EQ(log, (Log_t{"enter Idle", "exit Idle", "enter Touch"}));
    Step(10);
    a->Play("Touch");
    EXPECT_FLOAT_EQ(a->GetCurrentStateInfo().normalizedTime, 0);
    EXPECT_EQ(log.size(), 3u);
}

// The controller is not frozen once animators play it: transitions and states added later are
// tried from the next tick, any-state ones first, whatever the order of adding.
TEST_F(RenderAnimatorTest, TransitionsAndStatesAddedWhilePlayingAreTriedInOrder) {
    Animator* a = MakeAnimator();
    Step(2);
    const int late = ctl->AddState({.name = "Late", .duration = 1.0f});
    ctl->AddTransition(idle, late, "Late");
    a->SetTrigger("Late");
    Step();
    EXPECT_TRUE(a->IsInState("Late"));
    ctl->AddExitTransition(late, idle, 0.5f);
    Step(29);  // 0.48 s into Late
    EXPECT_TRUE(a->IsInState("Late"));
    Step(2);
    EXPECT_TRUE(a->IsInState("Idle")) << "the exit transition added later was taken";
    // A later any-state transition reaches the state added before it, and beats its own.
    ctl->AddTransition(AnimatorController::kAnyState, late, "Touch");
    a->SetTrigger("Touch");  // Idle's own Touch transition was added first, yet loses
    Step();
    EXPECT_TRUE(a->IsInState("Late"));
    a->SetTrigger("Destroy");
    Step();
    EXPECT_TRUE(a->IsInState("Gone")) << "any-state transitions reach a state added after them";
}

// A behaviour that hands the animator another controller mid-transition has the last word:
// the tick stops there, and the old controller stays alive until the tick is done with it.
class SwapController : public StateMachineBehaviour {
public:
    explicit SwapController(std::shared_ptr<const AnimatorController> next) : next_(std::move(next)) {}
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.SetController(next_); }

private:
    std::shared_ptr<const AnimatorController> next_;
};

TEST_F(RenderAnimatorTest, ABehaviourMaySwapTheControllerDuringATransition) {
    auto other = std::make_shared<AnimatorController>();
    other->AddState({.name = "Elsewhere", .loop = true});
    auto first = std::make_shared<AnimatorController>();
    const int a0 = first->AddState({.name = "A", .duration = 0.01f});
    const int b0 = first->AddState({.name = "B", .duration = 0.01f});
    first->AddExitTransition(a0, b0, 0.0f);
    first->AddBehaviour(b0, std::make_unique<SwapController>(other));
    GameObject* g = scene.CreateObject("swapped");
    Animator* anim = g->AddComponent<Animator>(first);
    first.reset();  // the animator holds the only reference now
    Step();         // A -> B, whose entry swaps the controller away: ASan sees any stale read
    EXPECT_EQ(anim->controller(), other.get());
    EXPECT_TRUE(anim->IsInState("Elsewhere"));
}

}  // namespace
}  // namespace rb::test
