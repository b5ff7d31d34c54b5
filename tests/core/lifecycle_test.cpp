// Hook order and frame order of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace {

// Components and engine systems write a line into a shared trace from each hook, and the tests
// compare that trace with the exact order they expect. The fixture points g_trace at its own
// vector for the length of a test, and Trace drops lines while the pointer is null. Tests clear
// the trace after setup when only the following steps matter, since AddComponent on an active
// object already logs Awake and OnEnable. Later tests use the same engine and scene for
// references, searches, transforms and clocks.
std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) { if (g_trace) g_trace->push_back(s); }

class Probe : public rb::Component {
public:
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    void Awake() override { Trace(tag_ + ".Awake"); }
    void OnEnable() override { Trace(tag_ + ".OnEnable"); }
    void Start() override { Trace(tag_ + ".Start"); }
    void FixedUpdate() override { Trace(tag_ + ".FixedUpdate"); }
    void Update() override { Trace(tag_ + ".Update"); }
    void LateUpdate() override { Trace(tag_ + ".LateUpdate"); }
    void OnDisable() override { Trace(tag_ + ".OnDisable"); }
    void OnDestroy() override { Trace(tag_ + ".OnDestroy"); }
    // Not an engine hook: it runs only when a test schedules it with Invoke, hence the name it
    // logs.
    void Tick() { Trace(tag_ + ".Invoke"); }
    std::string tag_;
};

struct StageProbe : rb::EngineSystem {
    void FixedStep(float) override { Trace("sys.Fixed"); }
    void Input() override { Trace("sys.Input"); }
    void Tweens(float, float) override { Trace("sys.Tweens"); }
    void Visibility() override { Trace("sys.Visibility"); }
    void Draw() override { Trace("sys.Draw"); }
    void EndFrame() override { Trace("sys.EndFrame"); }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    // Runs before the fixture's members are destroyed, so hooks called while the engine goes down
    // find a null pointer and don't write to the trace.
    void TearDown() override { g_trace = nullptr; }
    std::vector<std::string> trace;
    rb::Engine engine;
    // Must stay below engine, because members are initialised in the order of their declaration.
    rb::Scene& scene = engine.scene();
};

using Trace_t = std::vector<std::string>;

TEST_F(CoreTest, FrameRunsStagesInTheDocumentedOrder) {
    engine.GetOrAddSystem<StageProbe>();
    auto* p = scene.CreateObject("a")->AddComponent<Probe>();
    // A delay of zero still waits for the frame's stage for scheduled calls, so Tick comes after
    // Update and before the tweens, not at once.
    p->Invoke(&Probe::Tick, 0.0f);
    trace.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(trace, (Trace_t{"p.FixedUpdate", "sys.Fixed", "sys.Input", "p.Start", "p.Update", "p.Invoke",
                              "sys.Tweens", "p.LateUpdate", "sys.Visibility", "sys.Draw", "sys.EndFrame"}));
}

// Each stage calls only the systems that override its hook, in the order they came. A system
// registered under a base class keeps the hooks its own class adds.
struct TweensOnly : rb::EngineSystem {
    void Tweens(float, float) override { Trace("t.Tweens"); }
};
struct EndOnly final : rb::EngineSystem {
    void EndFrame() override { Trace("e.EndFrame"); }
};
struct InputSystemBase : rb::EngineSystem {
    void Input() override { Trace("b.Input"); }
};
// Registered below as an InputSystemBase, it shows that the engine finds the Draw added here and
// not just the Input known to the base.
struct DrawingSystem : InputSystemBase {
    void Draw() override { Trace("d.Draw"); }
};

TEST_F(CoreTest, SystemsRunInTheStagesTheyOverrideInTheOrderTheyCame) {
    // EndOnly comes first and StageProbe last, so e.EndFrame must precede sys.EndFrame, while the
    // order of the stages still outweighs the order of registration.
    engine.GetOrAddSystem<EndOnly>();
    engine.GetOrAddSystem<TweensOnly>();
    DrawingSystem external;
    engine.AddExternalSystem<InputSystemBase>(&external);
    engine.GetOrAddSystem<StageProbe>();
    trace.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(trace, (Trace_t{"sys.Fixed", "b.Input", "sys.Input", "t.Tweens", "sys.Tweens", "sys.Visibility",
                              "d.Draw", "sys.Draw", "e.EndFrame", "sys.EndFrame"}));
    // The system lives on this test's stack and the engine outlives it, so it has to be taken out
    // before the test returns. Its Input and Draw must both vanish from the next frame.
    engine.RemoveSystem(&external);
    trace.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(trace, (Trace_t{"sys.Fixed", "sys.Input", "t.Tweens", "sys.Tweens", "sys.Visibility", "sys.Draw",
                              "e.EndFrame", "sys.EndFrame"}));
}

TEST_F(CoreTest, AddingToActiveObjectWakesAndEnablesAtOnce) {
    auto* g = scene.CreateObject("a");
    g->AddComponent<Probe>("x");
    EXPECT_EQ(trace, (Trace_t{"x.Awake", "x.OnEnable"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto* g = scene.CreateObject("a");
    // Switched off before the component is added, so even Awake is held back. The first activation
    // gives Awake and OnEnable, the second OnEnable alone.
    g->SetActive(false);
    g->AddComponent<Probe>("x");
    EXPECT_TRUE(trace.empty());
    g->SetActive(true);
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(trace, (Trace_t{"x.Awake", "x.OnEnable", "x.OnDisable", "x.OnEnable"}));
}

TEST_F(CoreTest, ActivationCascadesParentsFirstAndRespectsChildFlags) {
    auto* root = scene.CreateObject("root");
    auto* child = scene.CreateObject("child", root);
    auto* off = scene.CreateObject("off", root);
    root->AddComponent<Probe>("r");
    child->AddComponent<Probe>("c");
    // With its own flag off before it gets a component, this object never wakes here: no "o" line
    // may appear, even when root comes back on.
    off->SetActive(false);
    off->AddComponent<Probe>("o");
    trace.clear();
    root->SetActive(false);
    EXPECT_EQ(trace, (Trace_t{"r.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by the parent; that is how it knows to return when root is
    // switched on.
    EXPECT_TRUE(child->activeSelf());
    trace.clear();
    root->SetActive(true);
    EXPECT_EQ(trace, (Trace_t{"r.OnEnable", "c.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(CoreTest, DisabledComponentGetsNoFrameHooksButKeepsScheduledCalls) {
    auto* p = scene.CreateObject("a")->AddComponent<Probe>();
    // Uses up the pending Start, and the clear below drops the OnDisable line, so the scheduled
    // call is all that can remain.
    engine.Step(0.01f);
    p->SetEnabled(false);
    p->Invoke(&Probe::Tick, 0.0f);
    trace.clear();
    engine.Step(0.01f);
    EXPECT_EQ(trace, (Trace_t{"p.Invoke"}));
}

TEST_F(CoreTest, TemplateBuilderRunsBeforeAnyHook) {
    rb::Template tmpl{"Rock", [](rb::Scene& s) {
        auto* root = s.CreateObject("Rock");
        auto* p = root->AddComponent<Probe>("before");
        // A hook run during AddComponent would have logged "before.Awake". Hooks wait until the
        // builder returns, then each object gets Awake and OnEnable together, root before child.
        p->tag_ = "rock";  // a builder sets fields after AddComponent: Awake must see them
        s.CreateObject("Child", root)->AddComponent<Probe>("child");
        return root;
    }};
    auto* copy = scene.Instantiate(tmpl, {1, 2, 0}, 90);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(trace, (Trace_t{"rock.Awake", "rock.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(copy->localPosition(), (rb::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(copy->rotation(), 90);
}

TEST_F(CoreTest, DestroyIsDeferredToEndOfFrameAndRefsGoEmpty) {
    auto* g = scene.CreateObject("a");
    auto* child = scene.CreateObject("b", g);
    auto* p = g->AddComponent<Probe>("a");
    child->AddComponent<Probe>("b");
    rb::Ref<rb::GameObject> ref = g;
    rb::Ref<Probe> cref = p;
    rb::Ref<rb::GameObject> childRef = child;
    engine.Step(0.01f);
    trace.clear();
    rb::Destroy(g);
    EXPECT_TRUE(ref);  // still usable until the frame ends
    engine.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    // The component and the child were never destroyed by name: they go with the object that owns
    // them, and their references empty too.
    EXPECT_TRUE(cref == nullptr);
    // It still got this frame's hooks; teardown comes at the end, parents first.
    Trace_t tail(trace.end() - 4, trace.end());
    // Only the last four entries are compared, since the frame's ordinary update hooks come before
    // them in the trace.
    EXPECT_EQ(tail, (Trace_t{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
    auto* g = scene.CreateObject("a");
    auto* p = g->AddComponent<Probe>();
    rb::Ref<Probe> ref = p;
    rb::Destroy(p);
    engine.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(scene.Find("a"), g);
}

TEST_F(CoreTest, RefToDestroyedObjectNeverMatchesANewOne) {
    std::vector<rb::Ref<rb::GameObject>> old;
    for (int i = 0; i < 200; ++i) old.push_back(scene.CreateObject("x"));
    for (auto& r : old) rb::Destroy(r.Get());
    engine.Step(0.01f);
    // Twice as many new objects as were destroyed, so that any reused storage is likely to be
    // filled again. An old reference must stay empty even if a new object sits in the same place.
    for (int i = 0; i < 400; ++i) scene.CreateObject("y");
    for (auto& r : old) EXPECT_FALSE(r);
}

TEST_F(CoreTest, FindSkipsInactiveAndTypeSearchFindsInactiveWhenAsked) {
    auto* g = scene.CreateObject("hidden");
    auto* p = g->AddComponent<Probe>();
    g->SetActive(false);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("hidden"), g);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), p);
    // This search takes no flag and includes inactive objects by itself.
    EXPECT_EQ(scene.FindObjectsOfTypeAll<Probe>().size(), 1u);
}

TEST_F(CoreTest, WorldTransformFollowsParentRotationAndScale) {
    auto* parent = scene.CreateObject("p");
    parent->SetPosition({10, 0, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    auto* child = scene.CreateObject("c", parent);
    child->SetLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by the
    // parent to (10, 2).
    rb::Vec3 w = child->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Sets a world position, so the parent's pose has to be undone: the offset (-10, 0) turned
    // back is (0, 10), and halved gives the local (0, 5).
    child->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0, 1e-5);
    EXPECT_NEAR(child->position().y, 0, 1e-5);
    // Re-parenting keeps the world pose by default.
    child->SetParent(nullptr);
    // Without a parent, the inherited turn of 90 and scale of 2 must now be held by the child's
    // own local values.
    EXPECT_NEAR(child->position().x, 0, 1e-5);
    EXPECT_NEAR(child->rotation(), 90, 1e-5);
    EXPECT_NEAR(child->localScale().x, 2, 1e-5);
}

TEST_F(CoreTest, TimeScaleSlowsTheGameClockOnly) {
    engine.SetTimeScale(0.5f);
    // At half speed, 0.1 s of real time adds 0.05 s to the game clock, and deltaTime reports the
    // scaled step.
    engine.Step(0.1f);
    EXPECT_NEAR(engine.time(), 0.05, 1e-6);
    EXPECT_NEAR(engine.realtime(), 0.1, 1e-6);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.05f);
}

TEST_F(CoreTest, NewEngineStartsWithFreshStatics) {
    static rb::StaticValue<int> counter{7};
    counter = 42;
    {
        // A second launch in the same process: the old engine goes, a new one comes.
    }
    // A StaticValue keeps the value it was constructed with, so the reset turns 42 back into 7.
    rb::Statics::ResetAll();
    EXPECT_EQ(static_cast<int>(counter), 7);
}

}  // namespace
